#pragma once
// Why a region's Gaussian fit is not shown. Pure, no window: the analyzer shows each reason from
// its string tables (FitRefusalText.h), the batch tool prints it in English.
#include <array>
#include <string_view>

enum class FitRefusal {
    TooFewChannels,      // fewer than 7 channels, or bounds crossed
    OutsideTheSpectrum,  // bounds beyond the spectrum's channels
    NoSignificantPeak,   // a straight line alone describes the counts as well
    CentreOutside,       // the peak's centre lies outside the region
    NarrowerThanChannel, // the peak is narrower than the channels can show
    WiderThanRegion,     // the peak is wider than the region
    TooUncertain,        // a figure's uncertainty exceeds the figure itself
    DidNotConverge,      // the fit found no maximum of the likelihood
};

inline constexpr std::array<FitRefusal, 8> AllFitRefusals{
    FitRefusal::TooFewChannels, FitRefusal::OutsideTheSpectrum,  FitRefusal::NoSignificantPeak,
    FitRefusal::CentreOutside,  FitRefusal::NarrowerThanChannel, FitRefusal::WiderThanRegion,
    FitRefusal::TooUncertain,   FitRefusal::DidNotConverge};

// The reason in English, as the English string table has it (a test holds the two together).
std::string_view FitRefusalEnglish(FitRefusal refusal);
