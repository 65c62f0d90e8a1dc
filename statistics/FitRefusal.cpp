#include "statistics/FitRefusal.h"

std::string_view FitRefusalEnglish(FitRefusal refusal) {
    switch (refusal) {
    case FitRefusal::TooFewChannels:
        return "The region has fewer than 7 channels.";
    case FitRefusal::OutsideTheSpectrum:
        return "The region reaches beyond the spectrum.";
    case FitRefusal::NoSignificantPeak:
        return "No significant peak in the region.";
    case FitRefusal::CentreOutside:
        return "The peak's centre lies outside the region.";
    case FitRefusal::NarrowerThanChannel:
        return "The peak is narrower than a channel.";
    case FitRefusal::WiderThanRegion:
        return "The peak is wider than the region.";
    case FitRefusal::TooUncertain:
        return "The fit's figures are too uncertain.";
    case FitRefusal::DidNotConverge:
        return "The fit did not converge.";
    }
    return {};
}
