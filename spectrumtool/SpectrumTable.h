#pragma once
// The spectra velorin-spectrum writes, as a table of count columns over channels, and their sum:
// adding tables and writing the total in the same form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SpectrumTable {
    std::vector<std::string> ColumnNames;       // the count columns after "channel": "counts", ...
    std::vector<std::vector<uint64_t>> Columns; // Columns[i][channel]; all of one length

    std::size_t Channels() const { return Columns.empty() ? 0 : Columns.front().size(); }
};

// A header "channel,<names>" and one row per channel "c,n1,n2,..." from channel 0 up, every
// line ending in a newline.
std::string FormatSpectrumCsv(const SpectrumTable& table);

// Adds `other` into `into` channel by channel; a reason when they do not add up (other columns,
// another channel count, a total beyond 64 bits), and then `into` is unchanged.
std::optional<std::string> AddSpectrumTable(SpectrumTable& into, const SpectrumTable& other);
