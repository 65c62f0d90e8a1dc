// Reading, adding and writing the spectra of velorin-spectrum.
#include "spectrumtool/SpectrumTable.h"

#include <charconv>

#include "spectrumtool/PlainText.h"

namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

SpectrumTableResult Refuse(std::string reason) {
    return SpectrumTableResult{std::nullopt, std::move(reason)};
}

} // namespace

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

SpectrumTableResult ParseSpectrumCsv(std::string_view text) {
    SpectrumTable table;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNumber;
        const std::vector<std::string_view> fields = SplitFields(line);
        if (lineNumber == 1) {
            if (fields.size() < 2 || fields[0] != "channel") {
                return Refuse("the header is not 'channel,counts...'");
            }
            for (std::size_t i = 1; i < fields.size(); ++i) {
                if (fields[i].empty()) {
                    return Refuse("the header has an empty column name");
                }
                table.ColumnNames.emplace_back(fields[i]);
            }
            table.Columns.resize(table.ColumnNames.size());
            continue;
        }
        const std::size_t channel = lineNumber - 2;
        const std::string where = "line " + std::to_string(lineNumber);
        if (fields.size() != table.Columns.size() + 1) {
            return Refuse(where + " has " + std::to_string(fields.size()) + " fields instead of " +
                          std::to_string(table.Columns.size() + 1));
        }
        const std::optional<uint64_t> number = ParsePlainUnsigned(fields[0]);
        if (!number || *number != channel) {
            return Refuse(where + " should hold channel " + std::to_string(channel) + ", not " +
                          Quoted(fields[0]));
        }
        for (std::size_t i = 0; i < table.Columns.size(); ++i) {
            const std::optional<uint64_t> count = ParsePlainUnsigned(fields[i + 1]);
            if (!count) {
                return Refuse(where + " has " + Quoted(fields[i + 1]) + " where a count belongs");
            }
            table.Columns[i].push_back(*count);
        }
    }
    if (lineNumber == 0) {
        return Refuse("the file is empty");
    }
    if (table.Channels() == 0) {
        return Refuse("the file holds no channels");
    }
    return SpectrumTableResult{std::move(table), {}};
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
