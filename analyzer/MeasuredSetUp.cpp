#include "analyzer/MeasuredSetUp.h"

#include "engine/AnalyzerState.h"
#include "engine/Sources.h"

BenchSetUp CurrentSetUp(const AnalyzerState& state) {
    BenchSetUp setUp;
    for (std::size_t s = 0; s < setUp.SourcesEnabled.size(); ++s)
        setUp.SourcesEnabled[s] = Sources[s].Enabled;
    setUp.FrontFaceCm = state.Geometry.CentreZ - state.Geometry.HalfLength;
    setUp.DiameterCm = 2.0 * state.Geometry.Radius;
    setUp.LengthCm = 2.0 * state.Geometry.HalfLength;
    setUp.Type = DetectorTypeOf(state.ResolutionCoefficient);
    setUp.Physics = state.Physics;
    return setUp;
}

SetUpChanges ChangesBetween(const BenchSetUp& was, const BenchSetUp& now) {
    return SetUpChanges{was.SourcesEnabled != now.SourcesEnabled, was.FrontFaceCm != now.FrontFaceCm,
                        was.DiameterCm != now.DiameterCm || was.LengthCm != now.LengthCm,
                        was.Type != now.Type, was.Physics != now.Physics};
}

void MeasuredSetUp::Observe(const BenchSetUp& now) {
    if (!HasStart) {
        HasStart = true;
        Start = now;
        return;
    }
    const SetUpChanges changes = ChangesBetween(Start, now);
    Changed.Source |= changes.Source;
    Changed.Distance |= changes.Distance;
    Changed.Size |= changes.Size;
    Changed.Type |= changes.Type;
    Changed.Physics |= changes.Physics;
}

SetUpChanges MeasuredSetUp::ChangedSince(const BenchSetUp& now) const {
    if (!HasStart)
        return {};
    const SetUpChanges changes = ChangesBetween(Start, now);
    return SetUpChanges{Changed.Source || changes.Source, Changed.Distance || changes.Distance,
                        Changed.Size || changes.Size, Changed.Type || changes.Type,
                        Changed.Physics || changes.Physics};
}
