#pragma once
// The part of the analyzer that a photon history works on. The analyzer window derives from it;
// the batch tool and the tests provide their own. Keeping this a plain base class lets the
// engine stay free of any window system while the history still writes the window's own fields.
#include "engine/PhysicsModel.h"
#include "engine/Types.h"

class AnalyzerState {
public:
    DetectorGeometry Geometry{};  // read by the history; written by the bench and the dialog
    double DepositedEnergy = 0.0; // MeV left in the crystal by the current history
    bool Deposited = false;       // at least one interaction in the crystal this history
    double LineEnergy = 0.0;      // MeV of the gamma line the current history's photon began with
    bool PairProduced = false;    // the current history made a pair (read with DepositedEnergy)
    SpectrumCounters Spectrum{};  // channel counters, incremented by DetectorResponse
    double ResolutionCoefficient =
        0.0;                    // ResolutionCoefficientOf the detector type (1.0 while the dialog is open)
    double ChannelOffset = 0.0; // channel of zero energy (AnalyzerChannelOffset)
    double ChannelGain = 0.0;   // channels per MeV (AnalyzerChannelGain)
    PhysicsModel Physics = PhysicsModel::Specified; // the model TrackHistory runs

    // The live plot of one counted channel below 4095.
    virtual void MarkChannel(int32_t channel) = 0;
    // The emission point lies inside the crystal: stop acquiring and tell the user.
    virtual void ReportSourceTooClose() = 0;

protected:
    AnalyzerState() = default;
    AnalyzerState(const AnalyzerState&) = default;
    AnalyzerState& operator=(const AnalyzerState&) = default;
    ~AnalyzerState() = default;
};
