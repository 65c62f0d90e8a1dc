#pragma once
// The simulation engine's process-wide state and operations: working interaction table,
// the three sources, the photon history and the detector response.
#include <array>
#include <cstdint>
#include <string>

#include "engine/AnalyzerState.h"
#include "engine/Types.h"

// ---- Sources -------------------------------------------------------------------------------
inline constexpr int LinesPerSource = 10;

struct SourceRecord {
    bool Enabled = false;                          // in front of the shield; only the bench writes it
    double Activity = 0.0;                         // decays per analyzer pass
    double Position[3] = {0.0, 0.0, 0.0};          // x, y, z in cm
    double LineEnergy[LinesPerSource] = {};        // MeV; unused slots 0
    double LineIntensity[LinesPerSource] = {};     // photons per decay; unused slots 0
};

// Index into Sources; the order is also the order of the line draw.
enum SourceIndex : int { UnknownSource = 0, Cs137Source = 1, Co60Source = 2 };

extern std::array<SourceRecord, 3> Sources;
extern int32_t TotalActivity;  // sum of the truncated activities of the enabled sources
extern double PixelsPerCm;     // bench drawing scale, 10.0 after start-up
extern std::string ProgramDir; // the executable's folder, ending with '/'
extern std::string UserName;   // "user", shown in the bench caption

void SetDefaultSources();       // defaults of every record, then seeds the generator from the clock
void RecomputeTotalActivity();  // after every change of an Enabled flag
PhotonState DrawGammaLine();    // energy and start point of one decay (one uniform draw)

// ---- Interaction data ----------------------------------------------------------------------
void BuildWorkingTable();
InteractionCoefficients InterpolateCoefficients(double energyMeV);

// ---- Start-up and shutdown -----------------------------------------------------------------
void EngineStartup();   // BuildWorkingTable, SetDefaultSources, PixelsPerCm := 10.0
void EngineShutdown();  // releases ProgramDir and UserName

// ---- Photon history and detector response ---------------------------------------------------
// Follows one photon from its source to the end of its life in the analyzer's crystal.
void TrackPhoton(AnalyzerState& analyzer);

int32_t DetectorResponse(SpectrumCounters& spectrum, double energyMeV, double resolutionCoefficient,
                         double channelOffset, double channelGain);
