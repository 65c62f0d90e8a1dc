#include "spectrumtool/SpectrumAnalysis.h"

#include <QFile>

#include <array>
#include <charconv>
#include <limits>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumtool/PlainText.h"
#include "statistics/CountingStatistics.h"
#include "statistics/PeakFit.h"

namespace {

// The shortest text that reads back as the same double; "." whatever the locale.
std::string Number(double value) {
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string();
}

std::string Number(const std::optional<double>& value) {
    return value ? Number(*value) : std::string();
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

} // namespace

std::string AnalysisRow(const std::string& file, const SpectrumCounters& spectrum, int32_t low, int32_t high,
                        double liveSeconds) {
    const SpectrumStatistics statistics =
        ComputeCountingStatistics(spectrum, RegionBounds{low, high}, liveSeconds, liveSeconds);
    std::vector<std::string> fields{CsvField(file)};
    if (const std::optional<RegionStatistics>& region = statistics.Region) {
        fields.insert(fields.end(),
                      {std::to_string(region->Gross), Number(region->Background), Number(region->Net),
                       Number(region->NetSigma), Number(region->NetRate), Number(region->NetRateSigma),
                       Number(region->Centroid), Number(region->CentroidSigma)});
    } else {
        fields.resize(fields.size() + 8);
    }
    const PeakFitOutcome outcome = FitPeakOutcome(spectrum, low, high);
    if (const std::optional<PeakFit>& fit = outcome.Fit) {
        fields.insert(fields.end(),
                      {"1", Number(fit->Centroid), Number(fit->CentroidSigma), Number(fit->Fwhm),
                       Number(fit->FwhmSigma), Number(fit->Area), Number(fit->AreaSigma),
                       Number(fit->ChiSquare), std::to_string(fit->Degrees), ""});
    } else {
        fields.insert(fields.end(), {"0", "", "", "", "", "", "", "", ""});
        fields.push_back(CsvField(std::string(FitRefusalEnglish(*outcome.Refusal))));
    }
    std::string row;
    for (size_t k = 0; k < fields.size(); ++k)
        row += (k == 0 ? "" : ",") + fields[k];
    return row;
}

AnalysisResult AnalyzeSpectrumFile(const std::string& path, int32_t low, int32_t high) {
    QString reason;
    const std::optional<LoadedSpectrum> loaded = ReadSpectrumFile(QFile::decodeName(path.c_str()), &reason);
    if (!loaded)
        return {std::nullopt, reason.toStdString()};
    const std::vector<uint64_t>& counts = loaded->Counts;
    if (counts.size() != static_cast<size_t>(SpectrumChannels - 1) &&
        counts.size() != static_cast<size_t>(SpectrumChannels))
        return {std::nullopt,
                Quoted(path) + " holds " + std::to_string(counts.size()) +
                    " channels; --analyze takes spectra of 4096 channels, as the analyzer opens them"};
    SpectrumCounters spectrum{};
    constexpr auto Largest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    for (size_t channel = 0; channel < counts.size(); ++channel) {
        if (counts[channel] > Largest)
            return {std::nullopt, Quoted(path) + ": channel " + std::to_string(channel) + " holds " +
                                      std::to_string(counts[channel]) +
                                      " counts, more than a channel of the analyzer can hold"};
        spectrum[channel] = static_cast<int32_t>(counts[channel]);
    }
    return {AnalysisRow(path, spectrum, low, high, loaded->LiveSeconds.value_or(0.0)), {}};
}
