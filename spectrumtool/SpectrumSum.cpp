// Reading the files of --sum through the one spectrum-file reader, checking that they belong
// together, and adding them.
#include "spectrumtool/SpectrumSum.h"

#include <algorithm>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumtool/PlainText.h"
#include "spectrumtool/RunDescription.h"
#include "spectrumtool/SpectrumOutput.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumTable.h"

namespace {

// 128 bits, so that sums of 64-bit counts cannot wrap.
__extension__ using Wide = unsigned __int128;

enum class FileKind { Table, Spe, N42 }; // Table: the channel,... table, also the CSV file

const char* KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Table:
        return "a channel,counts table";
    case FileKind::Spe:
        return "an SPE file";
    case FileKind::N42:
        return "an N42 file";
    }
    return "";
}

// The tool writes the table, CSV, N42.42-2012 and SPE; nothing else can be a share of its runs.
std::optional<FileKind> KindOf(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return FileKind::N42;
    case SpectrumFileLayout::Spe:
        return FileKind::Spe;
    case SpectrumFileLayout::Csv:
    case SpectrumFileLayout::Table:
        return FileKind::Table;
    case SpectrumFileLayout::N42Of2006:
    case SpectrumFileLayout::Chn:
    case SpectrumFileLayout::Spc:
    case SpectrumFileLayout::Cnf:
        break;
    }
    return std::nullopt;
}

SpectrumTable TableOf(const LoadedSpectrum& loaded) {
    SpectrumTable table;
    table.ColumnNames.push_back("counts");
    table.Columns.push_back(loaded.Counts);
    for (qsizetype i = 0; i < loaded.TableColumnNames.size(); ++i) {
        table.ColumnNames.push_back(loaded.TableColumnNames[i].toStdString());
        table.Columns.push_back(loaded.TableColumns[static_cast<std::size_t>(i)]);
    }
    return table;
}

SpectrumSumResult Refuse(std::string reason) {
    SpectrumSumResult result;
    result.Error = std::move(reason);
    return result;
}

std::string Decimal(Wide value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

template <typename Counts> std::string TotalOf(const Counts& counts) {
    Wide total = 0; // 2^64 channels of 2^64 - 1 would still fit
    for (const uint64_t n : counts) {
        total += n;
    }
    return Decimal(total);
}

using ShareRanges = std::vector<std::pair<uint64_t, uint64_t>>;

// Adds `more` to `held` (both sorted ranges); false when they share a share.
bool AddShares(ShareRanges& held, const ShareRanges& more) {
    ShareRanges all = held;
    all.insert(all.end(), more.begin(), more.end());
    std::sort(all.begin(), all.end());
    ShareRanges merged;
    for (const auto& range : all) {
        if (!merged.empty() && range.first <= merged.back().second) {
            return false;
        }
        if (!merged.empty() && range.first == merged.back().second + 1) {
            merged.back().second = range.second;
        } else {
            merged.push_back(range);
        }
    }
    held = std::move(merged);
    return true;
}

// The ranges of 1 to count that `held` lacks.
ShareRanges MissingShares(const ShareRanges& held, uint64_t count) {
    ShareRanges missing;
    uint64_t next = 1;
    for (const auto& [first, last] : held) {
        if (first > next) {
            missing.emplace_back(next, first - 1);
        }
        next = last + 1;
    }
    if (next <= count) {
        missing.emplace_back(next, count);
    }
    return missing;
}

uint64_t HistoriesOf(const RunDescription& run) {
    uint64_t histories = 0;
    for (const auto& [first, last] : run.Shares) {
        histories += HistoriesInShares(run.SetUp.Histories, first, last, run.ShareCount);
    }
    return histories;
}

// The N42 and SPE files: shares of one run, added into the file of the shares together.
SpectrumSumResult SumRunFiles(const std::vector<std::string>& paths, const std::vector<LoadedSpectrum>& files,
                              const SpectrumFileStamp& stamp, SpectrumFormat output, bool partial) {
    std::optional<RunDescription> total;
    ChannelTotals counts{};
    QDateTime start;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const LoadedSpectrum& file = files[f];
        const std::string& path = paths[f];
        if (file.Counts.size() != static_cast<std::size_t>(SpectrumFileChannels)) {
            return Refuse(Quoted(path) + " has " + std::to_string(file.Counts.size()) + " channels, not " +
                          std::to_string(SpectrumFileChannels));
        }
        // The sum carries its earliest share's start, so every share must have one.
        if (!file.StartTime.isValid()) {
            return Refuse(Quoted(path) + ": it lacks the start time");
        }
        std::string why;
        const std::optional<RunDescription> run = ReadRunRemarks(file.Remarks, &why);
        if (!run) {
            return Refuse(Quoted(path) + ": " + why);
        }
        if (HistoriesOf(*run) != run->Histories) {
            return Refuse(Quoted(path) + ": its shares hold " + std::to_string(HistoriesOf(*run)) +
                          " histories, not the " + std::to_string(run->Histories) + " it records");
        }
        if (!total) {
            total = run;
        } else {
            if (const std::optional<std::string> difference = SetUpDifference(*run, *total)) {
                return Refuse(Quoted(path) + " is not of the same run as " + Quoted(paths.front()) + ": " +
                              *difference);
            }
            if (!AddShares(total->Shares, run->Shares)) {
                return Refuse(Quoted(path) + " holds a share that an earlier file holds too (shares " +
                              ShareList(run->Shares) + " of " + std::to_string(run->ShareCount) + ")");
            }
            total->Histories += run->Histories;
        }
        for (std::size_t c = 0; c < file.Counts.size(); ++c) {
            if (__builtin_add_overflow(counts[c], file.Counts[c], &counts[c])) {
                return Refuse(Quoted(path) + " does not add up: the total of channel " + std::to_string(c) +
                              " is beyond 64 bits");
            }
        }
        if (!start.isValid() || file.StartTime < start) {
            start = file.StartTime;
        }
    }

    SpectrumSumResult result;
    const ShareRanges missing = MissingShares(total->Shares, total->ShareCount);
    if (missing.empty()) {
        result.Shares = total->ShareCount == 1
                            ? "the whole run"
                            : "all " + std::to_string(total->ShareCount) + " shares of the run";
        // Every share together is the whole run, and is written as the whole run.
        total->ShareCount = 1;
        total->Shares = {{1, 1}};
    } else {
        const std::string held =
            "shares " + ShareList(total->Shares) + " of " + std::to_string(total->ShareCount);
        if (!partial) {
            return Refuse("the files hold " + held + " of one run; missing " + ShareList(missing) +
                          ": add the missing shares, or give --partial to write the total of these");
        }
        result.Shares = held + "; missing " + ShareList(missing);
    }
    const SpectrumRecord record =
        BatchSpectrumRecord(*total, counts, HistoriesPerPassOf(total->SetUp.Source), start);
    result.Text = WriteSpectrum(output, record, stamp);
    result.Counts = TotalOf(record.Counts);
    return result;
}

} // namespace

SpectrumSumResult SumSpectrumFiles(const std::vector<std::string>& paths, const SpectrumFileStamp& stamp,
                                   std::optional<SpectrumFormat> output, bool partial) {
    // Every file is read before any is added, so that an unreadable file is named as such.
    std::vector<LoadedSpectrum> files;
    std::optional<FileKind> kind;
    for (const std::string& path : paths) {
        QString why;
        std::optional<LoadedSpectrum> loaded = ReadSpectrumFile(QString::fromStdString(path), &why);
        if (!loaded) {
            return Refuse(why.toStdString());
        }
        // The reader takes the first foreground of another instrument's several measurements;
        // a file of this tool holds one, and --sum adds nothing it would have to choose.
        if (!loaded->Choice.isEmpty()) {
            return Refuse(Quoted(path) + ": it holds several measurements (" + loaded->Choice.toStdString() +
                          "); a file of velorin-spectrum holds one");
        }
        const std::optional<FileKind> ofTool = KindOf(loaded->Layout);
        if (!ofTool) {
            return Refuse(Quoted(path) + " is a file of another program (" +
                          LayoutTitle(loaded->Layout).toStdString() +
                          "); --sum adds what velorin-spectrum wrote (its table, CSV, N42 or SPE files)");
        }
        const FileKind fileKind = *ofTool;
        if (kind && fileKind != *kind) {
            return Refuse(Quoted(path) + " is " + KindName(fileKind) + ", the first file " + KindName(*kind));
        }
        kind = fileKind;
        files.push_back(std::move(*loaded));
    }
    if (!kind) {
        return Refuse("no spectrum files to add");
    }
    if (*kind != FileKind::Table) {
        return SumRunFiles(
            paths, files, stamp,
            output.value_or(*kind == FileKind::Spe ? SpectrumFormat::Spe : SpectrumFormat::N42), partial);
    }

    if (output && *output != SpectrumFormat::Csv) {
        return Refuse(
            "CSV files and tables hold no times and no set-up: their total can be written as CSV only");
    }
    std::optional<SpectrumTable> table;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!table) {
            table = TableOf(files[f]);
        } else if (const std::optional<std::string> failure = AddSpectrumTable(*table, TableOf(files[f]))) {
            return Refuse(Quoted(paths[f]) + " does not add up: " + *failure);
        }
    }
    // A chosen CSV output is the CSV spectrum file, as a run writes it: the tool's table of
    // channels 0 to 4096 loses its last row, and columns by origin have no place in it. Without a
    // choice the total keeps the files' own form, and a table stays a table.
    if (output) {
        if (table->Columns.size() > 1) {
            return Refuse(
                "a CSV spectrum file (chosen by --format csv or a .csv --output) holds no columns by "
                "origin: leave both out to write the total as the table");
        }
        if (table->Channels() == static_cast<std::size_t>(SpectrumChannels)) {
            table->Columns.front().resize(static_cast<std::size_t>(SpectrumFileChannels));
        }
    }
    SpectrumSumResult result;
    result.Text = QByteArray::fromStdString(FormatSpectrumCsv(*table));
    result.Counts = TotalOf(table->Columns.front());
    // Nothing tells a table of one share from another's: a share missing or given twice goes
    // unseen, and the summary says so.
    result.Shares = "CSV files and tables carry no set-up: only their channels and columns were checked, not "
                    "which shares of a run they hold (they carry no run record)";
    return result;
}
