#pragma once
// The bench's set-up a spectrum was measured with: the one in force when its measurement started,
// and which parts of it changed since (a source put in or taken away, the detector moved, another
// crystal size or type, the other physics model), so that a saved file describes the measurement,
// not the bench at saving.
#include <array>

#include "engine/DetectorType.h"
#include "engine/PhysicsModel.h"
#include "engine/Types.h"

class AnalyzerState;

struct BenchSetUp {
    std::array<bool, 3> SourcesEnabled{}; // by SourceIndex
    double FrontFaceCm = 0.0;             // the crystal's front face from the sources at z = 0
    double DiameterCm = 0.0, LengthCm = 0.0;
    DetectorType Type = DetectorType::Scintillator;
    PhysicsModel Physics = PhysicsModel::Specified; // the model the histories run
    bool operator==(const BenchSetUp&) const = default;
};

// The set-up as the engine holds it now (the enabled sources are the engine's).
BenchSetUp CurrentSetUp(const AnalyzerState& state);

// What changed of a set-up, part by part.
struct SetUpChanges {
    bool Source = false, Distance = false, Size = false, Type = false, Physics = false;
    bool Any() const { return Source || Distance || Size || Type || Physics; }
    bool operator==(const SetUpChanges&) const = default;
};
SetUpChanges ChangesBetween(const BenchSetUp& was, const BenchSetUp& now);

class MeasuredSetUp {
public:
    // The spectrum is empty again (Clear) or another's (Open): no set-up yet.
    void Forget() { *this = MeasuredSetUp{}; }
    // Seen while measuring: the first set-up since Forget is the measurement's; each later one
    // adds what differs from it.
    void Observe(const BenchSetUp& now);

    bool Known() const { return HasStart; }
    const BenchSetUp& AtStart() const { return Start; }
    // What changed while measuring, and what differs from the start in `now` as well.
    SetUpChanges ChangedSince(const BenchSetUp& now) const;

private:
    bool HasStart = false;
    BenchSetUp Start;
    SetUpChanges Changed;
};
