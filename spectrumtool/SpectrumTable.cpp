// Adding and writing the spectra of velorin-spectrum.
#include "spectrumtool/SpectrumTable.h"

#include <charconv>

std::string FormatSpectrumCsv(const SpectrumTable& table) {
    std::string text = "channel";
    for (const std::string& name : table.ColumnNames) {
        text += ',';
        text += name;
    }
    text += '\n';
    text.reserve(text.size() + table.Channels() * (8 + 12 * table.Columns.size()));
    char buffer[32];
    for (std::size_t c = 0; c < table.Channels(); ++c) {
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, c).ptr);
        for (const std::vector<uint64_t>& column : table.Columns) {
            text += ',';
            text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, column[c]).ptr);
        }
        text += '\n';
    }
    return text;
}

std::optional<std::string> AddSpectrumTable(SpectrumTable& into, const SpectrumTable& other) {
    if (other.ColumnNames != into.ColumnNames) {
        return std::string("its columns differ from the first file's");
    }
    if (other.Channels() != into.Channels()) {
        return "it has " + std::to_string(other.Channels()) + " channels, the first file " +
               std::to_string(into.Channels());
    }
    SpectrumTable sum = into;
    for (std::size_t i = 0; i < sum.Columns.size(); ++i) {
        for (std::size_t c = 0; c < sum.Channels(); ++c) {
            if (__builtin_add_overflow(sum.Columns[i][c], other.Columns[i][c], &sum.Columns[i][c])) {
                return "the total of channel " + std::to_string(c) + " is beyond 64 bits";
            }
        }
    }
    into = std::move(sum);
    return std::nullopt;
}
