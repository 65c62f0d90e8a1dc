// The history of one photon, from its source to the end of its life in the crystal.
#include "engine/InteractionLookup.h"
#include "engine/PhotonSteps.h"

namespace {

// The state the flight loop carries; lives on the stack, nothing is allocated per history.
struct Flight {
    PhotonState Photon;
    InteractionCoefficients Coefficients;
    bool Inside = false;
};

// One flight step: coefficients at the photon's energy, a free path, and where it ends.
inline void Fly(Flight& flight, const DetectorGeometry& geometry) {
    flight.Coefficients = interaction_lookup::Interpolate(flight.Photon.Energy);
    photon_steps::Advance(flight.Photon,
                          photon_steps::FreeFlight(flight.Coefficients.Total, UniformRandom()));
    flight.Inside = photon_steps::Inside(flight.Photon, geometry);
}

// The second annihilation photon starts from the pair event with its own first flight.
inline void SecondTakesOver(Flight& flight, const PhotonState& second, const DetectorGeometry& geometry) {
    flight.Photon = second;
    flight.Photon.Energy = ElectronRestEnergy;
    Fly(flight, geometry);
}

} // namespace

HistoryEnd TrackPhotonHistory(AnalyzerState& analyzer) {
    if (TotalActivity == 0) {
        return HistoryEnd::NoActivity;
    }
    analyzer.DepositedEnergy = 0.0;
    analyzer.Deposited = false;
    const DetectorGeometry geometry = analyzer.Geometry;

    // EmitPhoton, with the aim split so that a path that certainly misses skips the trigonometry;
    // the draws are the same either way: the line, then the polar and the azimuth number.
    Flight flight;
    flight.Photon = DrawGammaLine();
    if (photon_steps::Inside(flight.Photon, geometry)) {
        analyzer.ReportSourceTooClose();
        return HistoryEnd::SourceTooClose;
    }
    const double c = photon_steps::AimCosine(geometry, flight.Photon, UniformRandom());
    const double u2 = UniformRandom();
    if (photon_steps::CertainlyMisses(geometry, flight.Photon, c)) {
        return HistoryEnd::Missed;
    }
    photon_steps::SetAimedDirection(flight.Photon, c, u2);
    if (photon_steps::Distance(geometry, flight.Photon) == 0.0) {
        return HistoryEnd::Missed;
    }

    double deposited = 0.0;
    bool didDeposit = false;
    bool secondPending = false;
    PhotonState second;
    bool fly = true;
    for (;;) {
        if (fly) {
            Fly(flight, geometry);
            if (secondPending && !flight.Inside) {
                secondPending = false;
                SecondTakesOver(flight, second, geometry);
            }
        }
        if (!flight.Inside || flight.Photon.Energy == 0.0) {
            break;
        }
        const InteractionCoefficients& k = flight.Coefficients;
        const double r = UniformRandom();
        if (r < k.Photoelectric / k.Total) {
            deposited += flight.Photon.Energy;
            flight.Photon.Energy = 0.0;
        } else if (r < (k.Photoelectric + k.Incoherent) / k.Total) {
            photon_steps::Compton(flight.Photon, deposited);
        } else {
            second = photon_steps::Pair(flight.Photon, deposited);
            secondPending = true;
        }
        didDeposit = true;
        if (flight.Photon.Energy != 0.0) {
            fly = true;
        } else if (secondPending) {
            // The first annihilation photon was absorbed: the second goes on from its own
            // first flight, and the loop continues with where that flight ended.
            secondPending = false;
            SecondTakesOver(flight, second, geometry);
            fly = false;
        } else {
            break;
        }
    }

    analyzer.DepositedEnergy = deposited;
    analyzer.Deposited = didDeposit;
    if (!didDeposit) {
        return HistoryEnd::NothingDeposited;
    }
    const int32_t channel = DetectorResponse(analyzer.Spectrum, deposited, analyzer.ResolutionCoefficient,
                                             analyzer.ChannelOffset, analyzer.ChannelGain);
    if (channel >= 0 && channel < 4095) {
        analyzer.MarkChannel(channel);
    }
    return HistoryEnd::Counted;
}

void TrackPhoton(AnalyzerState& analyzer) {
    TrackPhotonHistory(analyzer);
}
