#pragma once
// The three radioactive sources, their total activity and the random choice of a gamma line.
#include <array>
#include <cstdint>

#include "engine/Random.h"
#include "engine/Types.h"

inline constexpr int LinesPerSource = 10;

struct SourceRecord {
    bool Enabled = false;                      // in front of the shield; only the bench writes it
    double Activity = 0.0;                     // decays per analyzer pass
    double Position[3] = {0.0, 0.0, 0.0};      // x, y, z in cm
    double LineEnergy[LinesPerSource] = {};    // MeV; unused slots 0
    double LineIntensity[LinesPerSource] = {}; // photons per decay; unused slots 0
};

// Index into Sources; the order is also the order of the line draw.
enum SourceIndex : int { UnknownSource = 0, Cs137Source = 1, Co60Source = 2 };

extern std::array<SourceRecord, 3> Sources;
extern int32_t TotalActivity; // sum of the truncated activities of the enabled sources

void SetDefaultSources();      // defaults of every record, then seeds the generator from the clock
void RecomputeTotalActivity(); // after every change of an Enabled flag
// Energy and start point of one decay, from exactly one uniform draw; energy 0 at the origin for
// a decay without a photon, or when no source is in place.
PhotonState DrawGammaLine(RandomGenerator& random = ProcessRandom);
