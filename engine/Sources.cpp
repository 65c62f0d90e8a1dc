// The three radioactive sources, their total activity and the random choice of a gamma line.
#include "engine/Sources.h"

std::array<SourceRecord, 3> Sources{};
int32_t TotalActivity = 0;

namespace {

struct GammaLine {
    double EnergyMeV;
    double Intensity; // photons per decay
};

struct SourceDefault {
    double Activity; // decays per analyzer pass
    std::array<GammaLine, 4> Lines;
    int LineCount;
};

// In the order of Sources: the unknown mixture, Cs-137, Co-60. The mixture's intensities add up
// to 0.88, so 12 % of its decays give no photon.
constexpr std::array<SourceDefault, 3> SourceDefaults{{
    {1000.0, {{{1.368, 0.25}, {2.754, 0.25}, {1.642, 0.16}, {2.167, 0.22}}}, 4},
    {3000.0, {{{0.662, 1.0}}}, 1},
    {2000.0, {{{1.17, 0.6}, {1.33, 0.4}}}, 2},
}};

} // namespace

void SetDefaultSources() {
    for (std::size_t s = 0; s < Sources.size(); ++s) {
        SourceRecord record; // not enabled, at the origin, every slot energy 0 and intensity 0
        record.Activity = SourceDefaults[s].Activity;
        for (int k = 0; k < SourceDefaults[s].LineCount; ++k) {
            record.LineEnergy[k] = SourceDefaults[s].Lines[k].EnergyMeV;
            record.LineIntensity[k] = SourceDefaults[s].Lines[k].Intensity;
        }
        Sources[s] = record;
    }
    SeedRandomFromClock();
}

void RecomputeTotalActivity() {
    TotalActivity = 0;
    for (const SourceRecord& source : Sources) {
        if (source.Enabled) {
            TotalActivity += static_cast<int32_t>(source.Activity); // truncated toward zero
        }
    }
}

PhotonState DrawGammaLine(RandomGenerator& random) {
    // The uniform number is drawn even when no source is in place, so that every start uses
    // exactly one draw.
    const double a = UniformRandom(random) * TotalActivity;
    PhotonState result; // energy 0 at the origin: a decay without a photon
    if (TotalActivity == 0) {
        return result;
    }
    // The running sum runs on across the sources; a equal to a sum moves on to the next slot.
    double runningSum = 0.0;
    for (const SourceRecord& source : Sources) {
        if (!source.Enabled) {
            continue;
        }
        for (int k = 0; k < LinesPerSource; ++k) {
            runningSum += source.Activity * source.LineIntensity[k];
            if (a < runningSum) {
                result.Energy = source.LineEnergy[k];
                result.X = source.Position[0];
                result.Y = source.Position[1];
                result.Z = source.Position[2];
                return result;
            }
        }
    }
    return result;
}
