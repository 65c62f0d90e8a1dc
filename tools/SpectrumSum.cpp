// Reading the files of --sum, telling their format from their first bytes, and adding them.
#include "tools/SpectrumSum.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/spectrumfile/SpectrumFormat.h"
#include "tools/PlainText.h"
#include "tools/SpectrumFileReader.h"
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

std::optional<FileKind> KindOf(const QByteArray& text) {
    if (text.startsWith("channel,")) {
        return FileKind::Table;
    }
    if (text.startsWith("$SPEC_ID:")) {
        return FileKind::Spe;
    }
    if (text.startsWith("<?xml") && text.contains("<RadInstrumentData")) {
        return FileKind::N42;
    }
    return std::nullopt;
}

// A reason when the file cannot be read to its end (missing, a folder, no permission, ...).
std::optional<std::string> ReadWholeFile(const std::string& path, QByteArray& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return "cannot read " + Quoted(path) + ": " + std::strerror(errno);
    }
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, static_cast<qsizetype>(got));
    }
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0) {
        return "cannot read " + Quoted(path) + ": " + std::strerror(error);
    }
    return std::nullopt;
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
        QByteArray text;
        if (const std::optional<std::string> failure = ReadWholeFile(path, text)) {
            return Refuse(*failure);
        }
        const std::optional<FileKind> fileKind = KindOf(text);
        if (!fileKind) {
            return Refuse(Quoted(path) + " is not in a format velorin-spectrum writes");
        }
        if (kind && *fileKind != *kind) {
            return Refuse(Quoted(path) + " is " + KindName(*fileKind) + ", the first file " +
                          KindName(*kind));
        }
        kind = fileKind;
        if (*kind == FileKind::Table) {
            SpectrumTableResult read = ParseSpectrumCsv(std::string_view(text.constData(), text.size()));
            if (!read.Table) {
                return Refuse(Quoted(path) + ": " + read.Error);
            }
            if (!table) {
                table = std::move(read.Table);
            } else if (const std::optional<std::string> failure = AddSpectrumTable(*table, *read.Table)) {
                return Refuse(Quoted(path) + " does not add up: " + *failure);
            }
            continue;
        }
        QString reason;
        const std::optional<SpectrumRecord> read =
            *kind == FileKind::Spe ? ReadSpeRecord(text, &reason) : ReadN42Record(text, &reason);
        if (!read) {
            return Refuse(Quoted(path) + ": " + reason.toStdString());
        }
        if (!record) {
            record = read;
        } else if (!AddSpectrumRecord(*record, *read, &reason)) {
            return Refuse(Quoted(path) + " does not add up: " + reason.toStdString());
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
