#include "spectrumtool/SpectrumInfo.h"

#include <cstdio>

#include "spectrumfile/SpectrumText.h"

namespace {

__extension__ using Wide = unsigned __int128;

std::string Decimal(Wide value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// A CSV field as RFC 4180 quotes it.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string TotalCounts(const LoadedSpectrum& spectrum) {
    if (spectrum.WholeCounts()) {
        Wide total = 0;
        for (const uint64_t count : spectrum.Counts)
            total += count;
        return Decimal(total);
    }
    long double total = 0.0L;
    for (const double count : spectrum.FractionalCounts)
        total += count;
    return TrimmedDecimal(static_cast<double>(total), 6).toStdString();
}

std::string Seconds(const std::optional<double>& seconds) {
    return seconds ? TrimmedDecimal(*seconds, 6).toStdString() : std::string();
}

std::string Start(const QDateTime& start) {
    if (!start.isValid())
        return {};
    const QString format = start.time().msec() != 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    QString text = start.toString(format);
    if (start.timeSpec() != Qt::LocalTime)
        text += DateTimeWithOffset(start).right(6);
    return text.toStdString();
}

std::string Measurement(const LoadedSpectrum& spectrum) {
    if (!spectrum.Taken)
        return {};
    const TakenMeasurement& taken = *spectrum.Taken;
    std::string text = taken.Id.isEmpty() ? std::string("measurement") : taken.Id.toStdString();
    if (taken.Count > 1)
        text += " (" + std::to_string(taken.Number) + " of " + std::to_string(taken.Count) + ")";
    if (taken.SpectrumCount > 1)
        text += ", detector " +
                (taken.Detector.isEmpty() ? std::string("(no id)") : taken.Detector.toStdString()) +
                " (1 of " + std::to_string(taken.SpectrumCount) + ")";
    return text;
}

std::string Notes(const LoadedSpectrum& spectrum) {
    std::string notes;
    for (const SpectrumFileMessage& note : spectrum.Notes) {
        // The measurement column names what these notes say.
        if (note.Reason == SpectrumFileReason::NoteMeasurementTaken ||
            note.Reason == SpectrumFileReason::NoteSpectrumTaken)
            continue;
        notes += (notes.empty() ? "" : "; ") + EnglishText(note).toStdString();
    }
    return notes;
}

} // namespace

std::string SpectrumInfoHeader() {
    return "file,format,channels,total_counts,live_time_s,real_time_s,start,measurement,note\n";
}

std::string SpectrumInfoRow(const std::string& file, const LoadedSpectrum& spectrum) {
    const std::string fields[] = {file,
                                  LayoutKey(spectrum.Layout).toStdString(),
                                  std::to_string(spectrum.Channels()),
                                  TotalCounts(spectrum),
                                  Seconds(spectrum.LiveSeconds),
                                  Seconds(spectrum.RealSeconds),
                                  Start(spectrum.StartTime),
                                  Measurement(spectrum),
                                  Notes(spectrum)};
    std::string row;
    for (const std::string& field : fields)
        row += (row.empty() ? "" : ",") + Field(field);
    return row + "\n";
}

SpectrumInfoResult DescribeSpectrumFiles(const std::vector<std::string>& paths) {
    SpectrumInfoResult result;
    result.Table = SpectrumInfoHeader();
    SpectrumReadOptions options;
    options.AcceptFractionalCounts = true;
    for (const std::string& path : paths) {
        const SpectrumReadResult read = ReadSpectrumFileAt(QString::fromStdString(path), options);
        if (read.Spectrum)
            result.Table += SpectrumInfoRow(path, *read.Spectrum);
        else
            result.Errors.push_back(RefusalText(read.Refusal).toStdString());
    }
    return result;
}
