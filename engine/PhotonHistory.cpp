// The history of one photon, from its source to the end of its life in the crystal.
#include "engine/PhotonHistory.h"

#include "engine/DetectorResponse.h"
#include "engine/InteractionData.h"
#include "engine/PhotonSteps.h"
#include "engine/Sources.h"

namespace {

// The state the flight loop carries; lives on the stack, nothing is allocated per history.
struct Flight {
    PhotonState Photon;
    InteractionCoefficients Coefficients;
    bool Inside = false;
};

// One flight step: coefficients at the photon's energy, a free path, and where it ends.
inline void Fly(Flight& flight, const DetectorGeometry& geometry, RandomGenerator& random) {
    flight.Coefficients = InterpolateCoefficients(flight.Photon.Energy);
    photon_steps::Advance(flight.Photon, FreeFlightLength(flight.Coefficients.Total, UniformRandom(random)));
    flight.Inside = InsideDetector(flight.Photon, geometry);
}

// The second annihilation photon starts from the pair event with its own first flight.
inline void SecondTakesOver(Flight& flight, const PhotonState& second, const DetectorGeometry& geometry,
                            RandomGenerator& random) {
    flight.Photon = second;
    flight.Photon.Energy = ElectronRestEnergy;
    Fly(flight, geometry, random);
}

} // namespace

HistoryEnd TrackPhoton(AnalyzerState& analyzer, RandomGenerator& random) {
    if (TotalActivity == 0) {
        return HistoryEnd::NoActivity;
    }
    analyzer.DepositedEnergy = 0.0;
    analyzer.Deposited = false;
    analyzer.PairProduced = false;
    const DetectorGeometry geometry = analyzer.Geometry;

    // EmitPhoton step by step: AimAtDetector is split so that a path that certainly misses skips
    // the trigonometry (the draws are the same either way: the line, then the polar and the
    // azimuth number), and the line's energy is kept for the analyzer before the inside test.
    Flight flight;
    flight.Photon = DrawGammaLine(random);
    analyzer.LineEnergy = flight.Photon.Energy;
    if (InsideDetector(flight.Photon, geometry)) {
        analyzer.ReportSourceTooClose();
        return HistoryEnd::SourceTooClose;
    }
    const double c = photon_steps::AimCosine(geometry, flight.Photon, UniformRandom(random));
    const double u2 = UniformRandom(random);
    if (photon_steps::CertainlyMisses(geometry, flight.Photon, c)) {
        return HistoryEnd::Missed;
    }
    photon_steps::SetAimedDirection(flight.Photon, c, u2);
    if (DistanceToDetector(geometry, flight.Photon) == 0.0) {
        return HistoryEnd::Missed;
    }

    double deposited = 0.0;
    bool didDeposit = false;
    bool secondPending = false;
    bool pairProduced = false;
    PhotonState second;
    bool fly = true;
    for (;;) {
        if (fly) {
            Fly(flight, geometry, random);
            if (secondPending && !flight.Inside) {
                secondPending = false;
                SecondTakesOver(flight, second, geometry, random);
            }
        }
        if (!flight.Inside || flight.Photon.Energy == 0.0) {
            break;
        }
        const InteractionCoefficients& k = flight.Coefficients;
        const double r = UniformRandom(random);
        if (r < k.Photoelectric / k.Total) {
            deposited += flight.Photon.Energy;
            flight.Photon.Energy = 0.0;
        } else if (r < (k.Photoelectric + k.Incoherent) / k.Total) {
            ComptonScatter(flight.Photon, deposited, random);
        } else {
            second = PairProduction(flight.Photon, deposited, random);
            secondPending = true;
            pairProduced = true;
        }
        didDeposit = true;
        if (flight.Photon.Energy != 0.0) {
            fly = true;
        } else if (secondPending) {
            // The first annihilation photon was absorbed: the second goes on from its own
            // first flight, and the loop continues with where that flight ended.
            secondPending = false;
            SecondTakesOver(flight, second, geometry, random);
            fly = false;
        } else {
            break;
        }
    }

    analyzer.DepositedEnergy = deposited;
    analyzer.Deposited = didDeposit;
    analyzer.PairProduced = pairProduced;
    if (!didDeposit) {
        return HistoryEnd::NothingDeposited;
    }
    const int32_t channel = DetectorResponse(analyzer.Spectrum, deposited, analyzer.ResolutionCoefficient,
                                             analyzer.ChannelOffset, analyzer.ChannelGain, random);
    if (channel >= 0 && channel < 4095) {
        analyzer.MarkChannel(channel);
    }
    return HistoryEnd::Counted;
}
