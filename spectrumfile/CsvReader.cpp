#include "spectrumfile/CsvReader.h"

#include <string>
#include <string_view>
#include <vector>

#include "spectrumfile/CountsCollector.h"
#include "spectrumfile/ReadNumbers.h"

namespace {

// The batch tool writes at most counts and four columns by origin; a header of thousands of
// columns is no table of it, and would make thousands of vectors.
constexpr std::size_t MaxTableColumns = 16;
// The batch tool's table: channels 0 to 4096.
constexpr std::size_t TableRows = 4097;

enum class Role { Channel, Energy, Counts, Unknown };

// ' ' stands for blanks and tabs together, as a column of numbers aligned by a program.
struct Separator {
    char Char = ',';
    bool DecimalComma() const { return Char != ','; }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A line another program wrote for its reader, not for a table: "# Live time 300 s", "// ...".
bool IsComment(std::string_view line) {
    return line.front() == '#' || line.substr(0, 2) == "//" || line.front() == '%';
}

// The fields of one line, unquoted ("" in a quoted field is one quote) and trimmed, empty fields
// at the end (a spreadsheet's "0;5;") dropped; stops (and says so) past `limit` fields.
std::vector<std::string> Fields(std::string_view line, Separator separator, std::size_t limit,
                                bool* tooMany) {
    std::vector<std::string> fields;
    *tooMany = false;
    std::size_t i = 0;
    const auto atSeparator = [&] {
        return separator.Char == ' ' ? IsBlank(line[i]) : line[i] == separator.Char;
    };
    while (true) {
        while (i < line.size() && IsBlank(line[i]) && separator.Char != '\t')
            ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            while (i < line.size() && !atSeparator())
                ++i; // what stands between the closing quote and the separator is read past
        } else {
            const std::size_t start = i;
            while (i < line.size() && !atSeparator())
                ++i;
            field = std::string(TrimmedText(line.substr(start, i - start)));
        }
        fields.push_back(std::move(field));
        if (fields.size() > limit) {
            *tooMany = true;
            return fields;
        }
        if (i >= line.size())
            break;
        ++i; // the separator
        if (separator.Char == ' ') {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i >= line.size())
                break;
        }
    }
    while (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    return fields;
}

// Whether the line begins like a row of numbers: a digit, or a sign or point before one.
bool LooksLikeData(std::string_view line) {
    std::size_t i = 0;
    if (i < line.size() && line[i] == '"')
        ++i;
    if (i < line.size() && (line[i] == '-' || line[i] == '+' || line[i] == '.'))
        ++i;
    return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

Separator SeparatorOf(std::string_view dataLine) {
    for (const char c : {';', '\t', ','}) {
        if (dataLine.find(c) != std::string_view::npos)
            return Separator{c};
    }
    return Separator{' '};
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A column by its header: the names other programs and spreadsheets of either language give.
Role RoleOf(std::string_view name) {
    const std::string n = Lowered(TrimmedText(name));
    // "beütés" in UTF-8, "beütésszám" and its forms
    if (Contains(n, "energ") || n == "kev" || n == "e" || StartsWith(n, "e (") || StartsWith(n, "e [") ||
        StartsWith(n, "e(") || StartsWith(n, "e["))
        return Role::Energy;
    if (StartsWith(n, "chan") || n == "ch" || StartsWith(n, "ch.") || StartsWith(n, "ch ") ||
        StartsWith(n, "csat") || StartsWith(n, "kanal") || n == "#" || n == "bin" || n == "no." || n == "nr.")
        return Role::Channel;
    if (Contains(n, "count") || n == "cts" || n == "data" ||
        StartsWith(n, "be\xc3\xbc"
                      "t") ||
        StartsWith(n, "beut") || StartsWith(n, "impulz") || StartsWith(n, "intens") || n == "n" ||
        StartsWith(n, "ereignis") || StartsWith(n, "impulse"))
        return Role::Counts;
    return Role::Unknown;
}

// A number of another program's column (an energy), with a sign allowed and a decimal comma
// where the separator allows it.
std::optional<double> SignedNumber(std::string field, Separator separator) {
    if (separator.DecimalComma() && field.find('.') == std::string::npos) {
        if (const std::size_t comma = field.find(','); comma != std::string::npos)
            field[comma] = '.';
    }
    bool negative = false;
    std::string_view digits(field);
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!digits.empty() && digits.front() == '.') {
        const std::optional<double> value = ParseDecimal("0" + std::string(digits));
        return value ? std::optional<double>(negative ? -*value : *value) : std::nullopt;
    }
    const std::optional<double> value = ParseDecimal(digits);
    return value ? std::optional<double>(negative ? -*value : *value) : std::nullopt;
}

std::optional<CountValue> CountOf(std::string field, Separator separator) {
    if (separator.DecimalComma() && field.find('.') == std::string::npos) {
        if (const std::size_t comma = field.find(','); comma != std::string::npos)
            field[comma] = '.';
    }
    return ParseCountValue(field);
}

// The columns of the rows and what each holds.
struct Layout {
    std::size_t Columns = 0;
    int Channel = -1, Energy = -1, Counts = -1; // column numbers; -1 for none
    bool Table = false;                         // the batch tool's table with its columns by origin
    bool Inferred = false;                      // told from the first rows, without a header
};

class CsvRead {
public:
    CsvRead(LoadedSpectrum& spectrum, SpectrumFileMessage* why) : spectrum_(spectrum), why_(why) {}

    bool Read(std::string_view text) {
        // The first row of numbers, and the header (the last other line before it).
        std::optional<std::string_view> header;
        std::size_t headerLine = 0, lineNumber = 0, preamble = 0;
        std::optional<std::string_view> firstData;
        ForEachLine(text, [&](std::string_view raw) {
            ++lineNumber;
            const std::string_view line = TrimmedText(raw);
            if (line.empty())
                return true;
            if (IsComment(line) || !LooksLikeData(line)) {
                if (header)
                    ++preamble;
                header = line;
                headerLine = lineNumber;
                return true;
            }
            firstData = line;
            return false;
        });
        if (!firstData)
            return Refuse(why_, SpectrumFileReason::CsvNoCounts);
        if (header && IsComment(*header)) {
            header.reset();
            ++preamble;
        }
        if (preamble > 0)
            spectrum_.Notes.push_back(Message(SpectrumFileReason::NoteLinesReadPast, preamble));
        separator_ = SeparatorOf(*firstData);
        if (header && !ReadHeader(*header, headerLine))
            return false;
        return ReadRows(text);
    }

private:
    LoadedSpectrum& spectrum_;
    SpectrumFileMessage* why_;
    Separator separator_;
    Layout layout_;
    std::vector<std::string> headerNames_;
    bool haveHeader_ = false;
    bool twoColumnTableHeader_ = false;
    // Told from the first rows when there is no header (or one of unknown names).
    std::optional<double> previousEnergy_;
    uint64_t firstChannel_ = 0;
    SpectrumFileMessage problem_; // why the rows were refused

    bool ReadHeader(std::string_view line, std::size_t lineNumber) {
        bool tooMany = false;
        std::vector<std::string> names = Fields(line, separator_, MaxTableColumns + 1, &tooMany);
        if (tooMany)
            return Refuse(why_, SpectrumFileReason::CsvTooManyColumns, lineNumber, MaxTableColumns + 1);
        haveHeader_ = true;
        headerNames_ = names;
        layout_.Columns = names.size();
        const bool table =
            names.size() > 2 && Lowered(names[0]) == "channel" && Lowered(names[1]) == "counts";
        if (table) {
            layout_.Table = true;
            layout_.Channel = 0;
            layout_.Counts = 1;
            for (std::size_t i = 2; i < names.size(); ++i) {
                if (names[i].empty())
                    return Refuse(why_, SpectrumFileReason::CsvEmptyColumnName);
                spectrum_.TableColumnNames.append(Utf8Text(names[i]));
            }
            return true;
        }
        twoColumnTableHeader_ = names.size() == 2 && names[0] == "channel" && names[1] == "counts";
        if (names.size() == 1) {
            layout_.Counts = 0;
            return true;
        }
        bool anyUnknown = false, anyKnown = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Role role = RoleOf(names[i]);
            int* column = role == Role::Channel  ? &layout_.Channel
                          : role == Role::Energy ? &layout_.Energy
                          : role == Role::Counts ? &layout_.Counts
                                                 : nullptr;
            if (column == nullptr || *column >= 0) {
                anyUnknown = true;
                continue;
            }
            *column = static_cast<int>(i);
            anyKnown = true;
        }
        if (!anyKnown) {
            // "x,y": names of no meaning; the columns are told from the rows, as without a header.
            layout_ = Layout{names.size()};
            haveHeader_ = false;
            return true;
        }
        if (anyUnknown || layout_.Counts < 0 || names.size() > 3) {
            // At most four names, so that a header of many cannot fill the message.
            QStringList shown;
            for (std::size_t i = 0; i < names.size() && i < 4; ++i)
                shown.append(ShownWord(names[i]));
            if (names.size() > 4)
                shown.append(QStringLiteral("…"));
            return Refuse(why_, SpectrumFileReason::CsvColumnsUnknown, shown.join(QStringLiteral(", ")));
        }
        if (layout_.Energy >= 0)
            spectrum_.Notes.push_back(Message(SpectrumFileReason::NoteEnergyColumn,
                                              ShownWord(names[static_cast<std::size_t>(layout_.Energy)])));
        return true;
    }

    // The columns of a file without a header, from its first two rows.
    bool InferLayout(const std::vector<std::string>& first, const std::vector<std::string>* second,
                     std::size_t lineNumber, std::size_t secondLine) {
        if (second && second->size() != first.size())
            second = nullptr; // its own line is refused for its columns
        layout_.Columns = first.size();
        layout_.Inferred = true;
        if (first.size() == 1) {
            layout_.Counts = 0;
            return true;
        }
        if (first.size() > 3)
            return Refuse(&problem_, SpectrumFileReason::CsvUnknownColumns, lineNumber, first.size());
        const std::optional<uint64_t> channel = ParseCount(first[0]);
        const bool channels = channel && (*channel == 0 || *channel == 1);
        if (first.size() == 3) {
            const std::optional<double> e1 = SignedNumber(first[1], separator_);
            const std::optional<double> e2 = second ? SignedNumber((*second)[1], separator_) : e1;
            if (!channels || !e1 || !e2 || (second && !(*e2 > *e1)))
                return Refuse(&problem_, SpectrumFileReason::CsvUnknownColumns, lineNumber, first.size());
            layout_.Channel = 0;
            layout_.Energy = 1;
            layout_.Counts = 2;
            spectrum_.Notes.push_back(Message(SpectrumFileReason::NoteEnergyColumnUnnamed));
            return true;
        }
        layout_.Counts = 1;
        if (channels) {
            layout_.Channel = 0;
            return true;
        }
        const std::optional<double> e1 = SignedNumber(first[0], separator_);
        const std::optional<double> e2 = second ? SignedNumber((*second)[0], separator_) : e1;
        if (!e1 || !e2 || (second && !(*e2 > *e1)))
            return Refuse(&problem_, SpectrumFileReason::CsvFirstColumnUnknown,
                          second && e1 ? secondLine : lineNumber,
                          ShownWord(second && e1 ? (*second)[0] : first[0]));
        layout_.Energy = 0;
        spectrum_.Notes.push_back(Message(SpectrumFileReason::NoteEnergyColumnUnnamed));
        return true;
    }

    bool ReadRows(std::string_view text) {
        CountsCollector counts;
        std::vector<std::vector<uint64_t>> extra(static_cast<std::size_t>(spectrum_.TableColumnNames.size()));
        std::size_t rows = 0, lineNumber = 0;
        bool started = false, blankSeen = false;
        // Without a header the first row waits for the second, which tells its columns.
        std::optional<std::pair<std::vector<std::string>, std::size_t>> waiting;
        const auto take = [&](const std::vector<std::string>& fields, std::size_t line) {
            if (fields.size() != layout_.Columns)
                return Refuse(&problem_, SpectrumFileReason::CsvColumnCount, line, fields.size(),
                              layout_.Columns);
            if (layout_.Channel >= 0) {
                const std::string& field = fields[static_cast<std::size_t>(layout_.Channel)];
                const std::optional<uint64_t> channel = ParseCount(field);
                if (rows == 0 && channel && *channel == 1 && !layout_.Table)
                    firstChannel_ = 1;
                if (!channel || *channel != rows + firstChannel_)
                    return Refuse(&problem_, SpectrumFileReason::CsvChannelOutOfOrder, line,
                                  rows + firstChannel_, ShownWord(field));
            }
            if (layout_.Energy >= 0 && layout_.Inferred) {
                const std::string& field = fields[static_cast<std::size_t>(layout_.Energy)];
                const std::optional<double> energy = SignedNumber(field, separator_);
                if (!energy || (previousEnergy_ && !(*energy > *previousEnergy_)))
                    return Refuse(&problem_, SpectrumFileReason::CsvFirstColumnUnknown, line,
                                  ShownWord(field));
                previousEnergy_ = energy;
            }
            const std::string& countField = fields[static_cast<std::size_t>(layout_.Counts)];
            const std::optional<CountValue> count = CountOf(countField, separator_);
            if (!count || (layout_.Table && !count->Whole))
                return Refuse(&problem_, SpectrumFileReason::CsvCountUnreadable, line, ShownWord(countField));
            if (rows < static_cast<std::size_t>(SpectrumFileMaxChannels))
                counts.Add(*count, ShownWord(countField));
            for (std::size_t i = 2; layout_.Table && i < fields.size(); ++i) {
                const std::optional<uint64_t> value = ParseCount(fields[i]);
                if (!value)
                    return Refuse(&problem_, SpectrumFileReason::CsvCountUnreadable, line,
                                  ShownWord(fields[i]));
                if (rows < static_cast<std::size_t>(SpectrumFileMaxChannels))
                    extra[i - 2].push_back(*value);
            }
            ++rows;
            return true;
        };
        bool ok = true;
        ForEachLine(text, [&](std::string_view raw) {
            ++lineNumber;
            const std::string_view line = TrimmedText(raw);
            if (!started) {
                if (line.empty() || IsComment(line) || !LooksLikeData(line))
                    return true;
                started = true;
            }
            if (line.empty()) {
                blankSeen = true;
                return true;
            }
            if (IsComment(line))
                return true;
            if (blankSeen) {
                ok = Refuse(&problem_, SpectrumFileReason::CsvAfterEmptyLine, lineNumber);
                return false;
            }
            bool tooMany = false;
            const std::vector<std::string> fields = Fields(line, separator_, MaxTableColumns + 1, &tooMany);
            if (tooMany) {
                ok =
                    Refuse(&problem_, SpectrumFileReason::CsvTooManyColumns, lineNumber, MaxTableColumns + 1);
                return false;
            }
            if (!haveHeader_ && !layout_.Inferred) {
                if (!waiting) {
                    waiting.emplace(fields, lineNumber);
                    return true;
                }
                if (!InferLayout(waiting->first, &fields, waiting->second, lineNumber)) {
                    ok = false;
                    return false;
                }
                if (!take(waiting->first, waiting->second)) {
                    ok = false;
                    return false;
                }
                waiting.reset();
            }
            ok = take(fields, lineNumber);
            return ok;
        });
        if (ok && waiting) { // a file of one row
            ok = InferLayout(waiting->first, nullptr, waiting->second, 0) &&
                 take(waiting->first, waiting->second);
        }
        if (!ok)
            return Refuse(why_, problem_);
        if (rows == 0)
            return Refuse(why_, SpectrumFileReason::CsvNoCounts);
        if (rows > static_cast<std::size_t>(SpectrumFileMaxChannels))
            return Refuse(why_, SpectrumFileReason::TooManyChannels, rows, SpectrumFileMaxChannels);
        if (firstChannel_ == 1)
            spectrum_.Notes.push_back(Message(SpectrumFileReason::NoteChannelsFromOne));
        counts.MoveInto(spectrum_);
        spectrum_.TableColumns = std::move(extra);
        const bool toolTable = twoColumnTableHeader_ && rows == TableRows && spectrum_.WholeCounts() &&
                               separator_.Char == ',' && firstChannel_ == 0;
        spectrum_.Layout = layout_.Table || toolTable ? SpectrumFileLayout::Table : SpectrumFileLayout::Csv;
        return true;
    }
};

} // namespace

bool ReadCsv(std::string_view text, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    spectrum.Layout = SpectrumFileLayout::Csv;
    return CsvRead(spectrum, why).Read(text);
}
