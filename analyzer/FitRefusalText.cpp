#include "analyzer/FitRefusalText.h"

TextId FitRefusalTextId(FitRefusal refusal) {
    switch (refusal) {
    case FitRefusal::TooFewChannels:
        return TextId::FitReasonTooFewChannels;
    case FitRefusal::OutsideTheSpectrum:
        return TextId::FitReasonOutsideSpectrum;
    case FitRefusal::NoSignificantPeak:
        return TextId::FitReasonNoPeak;
    case FitRefusal::CentreOutside:
        return TextId::FitReasonCentreOutside;
    case FitRefusal::NarrowerThanChannel:
        return TextId::FitReasonTooNarrow;
    case FitRefusal::WiderThanRegion:
        return TextId::FitReasonTooWide;
    case FitRefusal::TooUncertain:
        return TextId::FitReasonTooUncertain;
    case FitRefusal::DidNotConverge:
        return TextId::FitReasonNotConverged;
    }
    return TextId::FitReasonNotConverged;
}
