// Reading the files of --sum through the one spectrum-file reader, and adding them.
#include "tools/SpectrumSum.h"

#include <algorithm>

#include "platform/spectrumfile/SpectrumFileReader.h"
#include "platform/spectrumfile/SpectrumFormat.h"
#include "tools/PlainText.h"
#include "tools/SpectrumTable.h"

namespace {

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

FileKind KindOf(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return FileKind::N42;
    case SpectrumFileLayout::Spe:
        return FileKind::Spe;
    case SpectrumFileLayout::Csv:
    case SpectrumFileLayout::Table:
        break;
    }
    return FileKind::Table;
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

// An N42 or SPE file as the writers need it: 4096 channels, both times and a start.
std::optional<SpectrumRecord> RecordOf(const LoadedSpectrum& loaded, std::string* reason) {
    if (loaded.Counts.size() != static_cast<std::size_t>(SpectrumFileChannels)) {
        *reason = "it has " + std::to_string(loaded.Counts.size()) + " channels, not " +
                  std::to_string(SpectrumFileChannels);
        return std::nullopt;
    }
    if (!loaded.LiveSeconds || !loaded.RealSeconds) {
        *reason = "it lacks the live or the real time";
        return std::nullopt;
    }
    if (!loaded.StartTime.isValid()) {
        *reason = "it lacks the start time";
        return std::nullopt;
    }
    SpectrumRecord record;
    std::copy(loaded.Counts.begin(), loaded.Counts.end(), record.Counts.begin());
    record.LiveSeconds = *loaded.LiveSeconds;
    record.RealSeconds = *loaded.RealSeconds;
    record.StartTime = loaded.StartTime;
    record.Title = loaded.Title;
    record.Remarks = loaded.Remarks;
    record.Detector = loaded.Detector.value_or(DetectorKind::SodiumIodide);
    record.DetectorDiameterCm = loaded.DetectorDiameterCm;
    record.DetectorLengthCm = loaded.DetectorLengthCm;
    return record;
}

SpectrumSumResult Refuse(std::string reason) {
    SpectrumSumResult result;
    result.Error = std::move(reason);
    return result;
}

} // namespace

SpectrumSumResult SumSpectrumFiles(const std::vector<std::string>& paths, const SpectrumFileStamp& stamp) {
    std::optional<FileKind> kind;
    std::optional<SpectrumTable> table;
    std::optional<SpectrumRecord> record;
    for (const std::string& path : paths) {
        QString why;
        const std::optional<LoadedSpectrum> loaded = ReadSpectrumFile(QString::fromStdString(path), &why);
        if (!loaded) {
            return Refuse(why.toStdString());
        }
        const FileKind fileKind = KindOf(loaded->Layout);
        if (kind && fileKind != *kind) {
            return Refuse(Quoted(path) + " is " + KindName(fileKind) + ", the first file " + KindName(*kind));
        }
        kind = fileKind;
        if (*kind == FileKind::Table) {
            if (!table) {
                table = TableOf(*loaded);
            } else if (const std::optional<std::string> failure = AddSpectrumTable(*table, TableOf(*loaded))) {
                return Refuse(Quoted(path) + " does not add up: " + *failure);
            }
            continue;
        }
        std::string reason;
        const std::optional<SpectrumRecord> read = RecordOf(*loaded, &reason);
        if (!read) {
            return Refuse(Quoted(path) + ": " + reason);
        }
        QString failure;
        if (!record) {
            record = read;
        } else if (!AddSpectrumRecord(*record, *read, &failure)) {
            return Refuse(Quoted(path) + " does not add up: " + failure.toStdString());
        }
    }
    if (!kind) {
        return Refuse("no spectrum files to add");
    }
    SpectrumSumResult result;
    if (*kind == FileKind::Table) {
        result.Text = QByteArray::fromStdString(FormatSpectrumCsv(*table));
        for (uint64_t n : table->Columns.front()) {
            result.Counts += n;
        }
    } else {
        result.Text =
            WriteSpectrum(*kind == FileKind::Spe ? SpectrumFormat::Spe : SpectrumFormat::N42, *record, stamp);
        for (uint64_t n : record->Counts) {
            result.Counts += n;
        }
    }
    return result;
}

bool AddSpectrumRecord(SpectrumRecord& total, const SpectrumRecord& other, QString* reason) {
    SpectrumRecord sum = total;
    for (std::size_t c = 0; c < sum.Counts.size(); ++c) {
        if (__builtin_add_overflow(sum.Counts[c], other.Counts[c], &sum.Counts[c])) {
            *reason = QStringLiteral("the total of channel %1 is beyond 64 bits").arg(c);
            return false;
        }
    }
    sum.LiveSeconds += other.LiveSeconds;
    sum.RealSeconds += other.RealSeconds;
    if (other.StartTime.isValid() && (!sum.StartTime.isValid() || other.StartTime < sum.StartTime)) {
        sum.StartTime = other.StartTime;
    }
    total = std::move(sum);
    return true;
}
