#include "spectrumfile/CsvReader.h"

#include <string_view>
#include <vector>

#include "spectrumfile/ReadNumbers.h"

namespace {

// The batch tool writes at most counts and four columns by origin; a header of thousands of
// columns is no table of it, and would make thousands of vectors.
constexpr std::size_t MaxTableColumns = 16;

// The fields of one line; stops (and says so) past `limit` fields.
std::vector<std::string_view> Fields(std::string_view line, std::size_t limit, bool* tooMany) {
    std::vector<std::string_view> fields;
    *tooMany = false;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            TrimmedText(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        if (fields.size() == limit) {
            *tooMany = true;
            return fields;
        }
        start = comma + 1;
    }
}

// A header name without the quotes a spreadsheet may put around it.
std::string_view Unquoted(std::string_view name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return name;
}

bool IsHeader(const std::vector<std::string_view>& fields) {
    for (std::string_view field : fields) {
        if (!ParseCount(field) && !ParseDecimal(field))
            return true;
    }
    return false;
}

} // namespace

bool ReadCsv(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason) {
    std::string_view rest(text.constData(), static_cast<std::size_t>(text.size()));
    std::size_t lineNumber = 0;
    std::size_t columns = 0; // fields per row, the channel column included where there is one
    bool channelColumn = false;
    bool blankSeen = false;
    std::size_t rows = 0;
    std::vector<uint64_t> counts;
    std::vector<std::vector<uint64_t>> extra;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::string_view line = TrimmedText(rest.substr(0, newline));
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        ++lineNumber;
        if (line.empty()) {
            blankSeen = true;
            continue;
        }
        if (blankSeen)
            return Refuse(reason, QStringLiteral("line %1 follows an empty line").arg(lineNumber));
        bool tooMany = false;
        const std::vector<std::string_view> fields = Fields(line, MaxTableColumns + 2, &tooMany);
        if (tooMany)
            return Refuse(
                reason,
                QStringLiteral("line %1 has more than %2 columns").arg(lineNumber).arg(MaxTableColumns + 1));
        if (lineNumber == 1) {
            columns = fields.size();
            if (IsHeader(fields)) {
                const bool table =
                    fields.size() > 2 && Unquoted(fields[0]) == "channel" && Unquoted(fields[1]) == "counts";
                if (fields.size() > 2 && !table)
                    return Refuse(reason,
                                  QStringLiteral("the header names %1 columns; a spectrum has counts, "
                                                 "or channel and counts")
                                      .arg(fields.size()));
                spectrum.Layout = table ? SpectrumFileLayout::Table : SpectrumFileLayout::Csv;
                for (std::size_t i = 2; table && i < fields.size(); ++i) {
                    if (Unquoted(fields[i]).empty())
                        return Refuse(reason, QStringLiteral("the header has an empty column name"));
                    spectrum.TableColumnNames.append(Utf8Text(Unquoted(fields[i])));
                }
                extra.resize(static_cast<std::size_t>(spectrum.TableColumnNames.size()));
                channelColumn = fields.size() >= 2;
                continue;
            }
            if (columns > 2)
                return Refuse(reason,
                              QStringLiteral("line 1 has %1 columns; a spectrum has counts, or channel "
                                             "and counts")
                                  .arg(columns));
            spectrum.Layout = SpectrumFileLayout::Csv;
            channelColumn = columns == 2;
        }
        if (fields.size() != columns)
            return Refuse(reason, QStringLiteral("line %1 has %2 columns, not %3")
                                      .arg(lineNumber)
                                      .arg(fields.size())
                                      .arg(columns));
        if (channelColumn) {
            const std::optional<uint64_t> channel = ParseCount(fields[0]);
            if (!channel || *channel != rows)
                return Refuse(reason, QStringLiteral("line %1 should hold channel %2, not '%3'")
                                          .arg(lineNumber)
                                          .arg(rows)
                                          .arg(ShownWord(fields[0])));
        }
        const std::size_t first = channelColumn ? 1 : 0;
        for (std::size_t i = first; i < fields.size(); ++i) {
            const std::optional<uint64_t> count = ParseCount(fields[i]);
            if (!count)
                return Refuse(reason,
                              QStringLiteral("line %1 holds '%2' where a whole count within 64 bits belongs")
                                  .arg(lineNumber)
                                  .arg(ShownWord(fields[i])));
            if (rows < static_cast<std::size_t>(SpectrumFileMaxChannels))
                (i == first ? counts : extra[i - first - 1]).push_back(*count);
        }
        ++rows;
    }
    if (rows == 0)
        return Refuse(reason, QStringLiteral("it holds no counts"));
    if (rows > static_cast<std::size_t>(SpectrumFileMaxChannels))
        return Refuse(
            reason,
            QStringLiteral("it has %1 channels, more than %2").arg(rows).arg(SpectrumFileMaxChannels));
    spectrum.Counts = std::move(counts);
    spectrum.TableColumns = std::move(extra);
    return true;
}
