#pragma once
// velorin-spectrum --analyze: the statistics tab's figures of one region of spectrum files, read
// through the one reader, as CSV rows. The figures come from the analyzer's own calculations
// (statistics/CountingStatistics.h, statistics/PeakFit.h); what the tab shows as "—" is an empty
// field.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

// The header line, without its newline.
inline constexpr const char* AnalysisHeader =
    "file,gross,background,net,net_sigma,net_rate,net_rate_sigma,centroid,centroid_sigma,fit,fit_centroid,"
    "fit_centroid_sigma,fit_fwhm,fit_fwhm_sigma,fit_area,fit_area_sigma,fit_chi2,fit_ndf,fit_reason";

// The row of the region low..high (0 <= low <= high <= 4096) of a spectrum, without its newline:
// numbers in full precision (the shortest text that reads back as the same double), "." as the
// separator; the file name quoted as CSV quotes a field when it holds a comma, a quote or a line
// break. liveSeconds 0: no live time, no rates.
std::string AnalysisRow(const std::string& file, const SpectrumCounters& spectrum, int32_t low, int32_t high,
                        double liveSeconds);

// Either a file's row or the reason it has none, naming the file.
struct AnalysisResult {
    std::optional<std::string> Row;
    std::string Error;
};

// Reads the file as the analyzer's Open does: 4096 channels (or 4097, the tool's own table of
// channels 0 to 4096), each within a 32-bit counter.
AnalysisResult AnalyzeSpectrumFile(const std::string& path, int32_t low, int32_t high);
