#include "analyzer/SpectrumComparison.h"

#include <algorithm>

namespace {

constexpr int32_t LastDrawnChannel = 4095; // the plot never draws channel 4096

// ceil(a / b) for a >= 0, b > 0.
int64_t CeilDiv(int64_t a, int64_t b) {
    return (a + b - 1) / b;
}

} // namespace

bool IsComparableChannelCount(std::size_t channels) {
    return channels >= static_cast<std::size_t>(ComparisonMinChannels) &&
           channels <= static_cast<std::size_t>(ComparisonMaxChannels);
}

double ComparisonPosition(int64_t channel, int64_t channels) {
    return static_cast<double>(channel) * static_cast<double>(AnalyzerAxisChannels) /
           static_cast<double>(channels);
}

ComparisonSpan ComparisonChannelsShown(int64_t channels, int32_t low, int32_t high) {
    const int64_t first = std::max<int64_t>(low, 0);
    const int64_t last = std::min<int64_t>(high, LastDrawnChannel);
    if (channels <= 0 || last < first)
        return {};
    // c·4096/N >= first  <=>  c >= ceil(first·N / 4096); c·4096/N < last + 1  <=>  c < ceil((last + 1)·N /
    // 4096). Whole numbers throughout, so that a channel on a bound is never lost to rounding.
    const int64_t begin = CeilDiv(first * channels, AnalyzerAxisChannels);
    const int64_t end = std::min(CeilDiv((last + 1) * channels, AnalyzerAxisChannels), channels);
    return {begin, end - 1};
}

ComparisonFactor ComparisonScale(const std::vector<double>& counts, std::optional<double> fileLiveSeconds,
                                 const SpectrumCounters& analyzer, double analyzerLiveSeconds, int32_t low,
                                 int32_t high) {
    if (fileLiveSeconds && *fileLiveSeconds > 0.0 && analyzerLiveSeconds > 0.0)
        return {analyzerLiveSeconds / *fileLiveSeconds, ComparisonScaling::LiveTime};

    // Sums in double: a comparison of 16384 channels of up to 2^64 counts would overflow any integer.
    double analyzerSum = 0.0;
    for (int32_t c = std::max(low, 0); c <= std::min(high, LastDrawnChannel); ++c)
        analyzerSum += analyzer[static_cast<std::size_t>(c)];
    double comparisonSum = 0.0;
    const ComparisonSpan span = ComparisonChannelsShown(static_cast<int64_t>(counts.size()), low, high);
    for (int64_t c = span.First; c <= span.Last; ++c)
        comparisonSum += counts[static_cast<std::size_t>(c)];
    if (analyzerSum > 0.0 && comparisonSum > 0.0)
        return {analyzerSum / comparisonSum, ComparisonScaling::EqualCounts};
    return {};
}

std::vector<TraceVertex> ComparisonTrace(const std::vector<double>& counts, double factor,
                                         const PlotMapping& map, int32_t low, int32_t high) {
    std::vector<TraceVertex> trace;
    const auto channels = static_cast<int64_t>(counts.size());
    const ComparisonSpan span = ComparisonChannelsShown(channels, low, high);
    if (span.Last < span.First)
        return trace;

    // One column at a time: its first channel's row, the highest and lowest rows among its
    // channels, and its last channel's row. The line from the previous column joins at the first.
    struct Column {
        int32_t X = 0, First = 0, Top = 0, Bottom = 0, Last = 0;
    };
    const auto push = [&trace](int32_t x, int32_t row) {
        const TraceVertex vertex{x, row};
        if (trace.empty() || !(trace.back() == vertex))
            trace.push_back(vertex);
    };
    const auto flush = [&push](const Column& column) {
        push(column.X, column.First);
        push(column.X, column.Top);
        push(column.X, column.Bottom);
        push(column.X, column.Last);
    };
    trace.reserve(static_cast<std::size_t>(std::min<int64_t>(span.Last - span.First + 1, 4 * 1024)));
    Column column;
    bool open = false;
    for (int64_t c = span.First; c <= span.Last; ++c) {
        const double position = ComparisonPosition(c, channels);
        const int32_t x = TruncToInt32((position - map.DisplayLow) * map.ScaleX);
        const double scaled = counts[static_cast<std::size_t>(c)] * factor;
        const int32_t row = std::clamp(map.RowOfCount(scaled), -1, map.BitmapHeight + 1);
        if (open && x == column.X) {
            column.Top = std::min(column.Top, row);
            column.Bottom = std::max(column.Bottom, row);
            column.Last = row;
            continue;
        }
        if (open)
            flush(column);
        column = Column{x, row, row, row, row};
        open = true;
    }
    flush(column);
    return trace;
}
