#pragma once
// A second spectrum shown over the analyzer's own, to compare the two: where its channels lie on
// the plot, by what factor its counts are scaled, and the line that draws it. No window.
//
// The comparison's channels are placed, never rebinned: channel c of an N-channel spectrum lies
// at analyzer position c·4096/N, so a spectrum of any width from 64 to 65536 channels stretches
// over the analyzer's channel axis while the analyzer's own counts and figures stay untouched.
#include <cstdint>
#include <optional>
#include <vector>

#include "analyzer/PlotMapping.h"
#include "engine/Types.h"

inline constexpr int64_t ComparisonMinChannels = 64;
inline constexpr int64_t ComparisonMaxChannels = 65536;
inline constexpr int64_t AnalyzerAxisChannels = 4096; // the plot's channel axis: channels 0..4095

bool IsComparableChannelCount(std::size_t channels);

// The analyzer position of `channel` of a spectrum of `channels` channels: channel·4096/channels.
double ComparisonPosition(int64_t channel, int64_t channels);

// The comparison's channels that lie over the analyzer channels the plot shows, low .. the last
// drawn channel (high, at most 4095): those whose position p has low <= p < last + 1. Empty when
// Last < First.
struct ComparisonSpan {
    int64_t First = 0;
    int64_t Last = -1;
};
ComparisonSpan ComparisonChannelsShown(int64_t channels, int32_t low, int32_t high);

// How the comparison's counts are scaled to the analyzer's:
// - LiveTime: both have a live time; × live_analyzer / live_file, as the same source measured
//   for the analyzer's time would give.
// - EqualCounts: one of them has none; scaled so that both hold the same counts in the shown range.
// - Unscaled: neither rule gives a factor (no live time and no counts in the range on one side).
enum class ComparisonScaling { LiveTime, EqualCounts, Unscaled };
struct ComparisonFactor {
    double Factor = 1.0;
    ComparisonScaling How = ComparisonScaling::Unscaled;
};

// A live time counts when it is above 0 (a spectrum never acquired, or a table without times,
// has none). The counts in range are the analyzer's channels low..min(high, 4095) and the
// comparison's channels of ComparisonChannelsShown.
ComparisonFactor ComparisonScale(const std::vector<double>& counts, std::optional<double> fileLiveSeconds,
                                 const SpectrumCounters& analyzer, double analyzerLiveSeconds, int32_t low,
                                 int32_t high);

// The line that draws the scaled comparison over the point bitmap: vertices in drawing order,
// (column, row) as PlotMapping places positions and counts. Where several channels share a column
// the line runs down and up that column over all their rows, so that no channel's height is lost
// at any zoom. Rows are kept within -1 .. H + 1: a count above the full scale leaves the top.
struct TraceVertex {
    int32_t Column = 0;
    int32_t Row = 0;
    bool operator==(const TraceVertex&) const = default;
};
std::vector<TraceVertex> ComparisonTrace(const std::vector<double>& counts, double factor,
                                         const PlotMapping& map, int32_t low, int32_t high);
