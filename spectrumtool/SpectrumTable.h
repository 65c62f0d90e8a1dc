#pragma once
// The spectra velorin-spectrum writes, as a table of count columns over channels, and their sum:
// reading the tool's own table back, adding tables and writing the total in the same form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SpectrumTable {
    std::vector<std::string> ColumnNames;       // the count columns after "channel": "counts", ...
    std::vector<std::vector<uint64_t>> Columns; // Columns[i][channel]; all of one length

    std::size_t Channels() const { return Columns.empty() ? 0 : Columns.front().size(); }
};

// Either a table or a one-line reason.
struct SpectrumTableResult {
    std::optional<SpectrumTable> Table;
    std::string Error;
};

// A header "channel,<names>" and one row per channel "c,n1,n2,..." from channel 0 up, every
// line ending in a newline.
std::string FormatSpectrumCsv(const SpectrumTable& table);
// The form FormatSpectrumCsv writes; a carriage return before a newline is allowed.
SpectrumTableResult ParseSpectrumCsv(std::string_view text);

// Adds `other` into `into` channel by channel; a reason when they do not add up (other columns,
// another channel count, a total beyond 64 bits), and then `into` is unchanged.
std::optional<std::string> AddSpectrumTable(SpectrumTable& into, const SpectrumTable& other);
