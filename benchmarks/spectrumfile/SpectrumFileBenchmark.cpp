// Writing one 4096-channel spectrum in each format, and the whole save of an N42 file through a
// temporary file to disk. The save runs on the window's thread between two acquisition passes,
// so it must stay well under one pass (20 ms). Reading one back from disk, as the analyzer's
// Open and Compare do on the window's thread, has the same goal, for this program's files and for
// other programs' (a 16384-channel CNF among them).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFormat.h"

namespace {

// A long measurement's spectrum: a smooth continuum of thousands of counts per channel with a
// peak of a few million, so that every channel holds a number of several digits.
SpectrumRecord LongMeasurement() {
    SpectrumRecord record;
    for (int channel = 0; channel < SpectrumFileChannels; ++channel) {
        const double continuum = 40000.0 * std::exp(-channel / 900.0);
        const double peak = 3.0e6 * std::exp(-0.5 * std::pow((channel - 914) / 12.0, 2));
        record.Counts[static_cast<std::size_t>(channel)] = static_cast<uint64_t>(continuum + peak);
    }
    record.LiveSeconds = 3600.0;
    record.RealSeconds = 3611.234;
    record.StartTime = QDateTime::currentDateTime();
    record.Title = QStringLiteral("Cs-137");
    record.Remarks = {
        QStringLiteral(
            "Detector: Scintillator, diameter 6 cm, height 6 cm, front face 1.5 cm from the source"),
        QStringLiteral("Source: Cs-137")};
    record.DetectorDiameterCm = 6.0;
    record.DetectorLengthCm = 6.0;
    return record;
}

void BM_WriteInMemory(benchmark::State& state, SpectrumFormat format) {
    const SpectrumRecord record = LongMeasurement();
    const SpectrumFileStamp stamp = StampNow();
    int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray text = WriteSpectrum(format, record, stamp);
        benchmark::DoNotOptimize(text.data());
        bytes += text.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK_CAPTURE(BM_WriteInMemory, N42, SpectrumFormat::N42)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteInMemory, Spe, SpectrumFormat::Spe)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteInMemory, Csv, SpectrumFormat::Csv)->Unit(benchmark::kMillisecond);

// What the window does after the dialog: the text, a temporary file, the rename over the name.
void BM_SaveN42File(benchmark::State& state) {
    const SpectrumRecord record = LongMeasurement();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.n42"));
    for (auto _ : state) {
        QString reason;
        if (!SaveSpectrumText(path, WriteSpectrum(SpectrumFormat::N42, record, StampNow()), &reason)) {
            state.SkipWithError(reason.toLocal8Bit().constData());
            break;
        }
    }
}
BENCHMARK(BM_SaveN42File)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open: the file opened, checked and read whole, then parsed in its layout, from a file on disk.
void BM_ReadFile(benchmark::State& state, SpectrumFormat format) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.") + FormatExtension(format));
    QString reason;
    if (!SaveSpectrumText(path, WriteSpectrum(format, LongMeasurement(), StampNow()), &reason)) {
        state.SkipWithError(reason.toLocal8Bit().constData());
        return;
    }
    for (auto _ : state) {
        const std::optional<LoadedSpectrum> spectrum = ReadSpectrumFile(path, &reason);
        if (!spectrum || spectrum->Counts.size() != static_cast<std::size_t>(SpectrumFileChannels)) {
            state.SkipWithError(reason.toLocal8Bit().constData());
            break;
        }
        benchmark::DoNotOptimize(spectrum->Counts.data());
    }
}
BENCHMARK_CAPTURE(BM_ReadFile, N42, SpectrumFormat::N42)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFile, Spe, SpectrumFormat::Spe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFile, Csv, SpectrumFormat::Csv)->Unit(benchmark::kMillisecond)->UseRealTime();

// Other programs' files as Open and Compare meet them: Genie 2000's CNF of an HPGe's 16384
// channels, MAESTRO's SPE of 8192, InterSpec's N42 of two measurements and an extension, a
// spreadsheet's CSV in Windows-1250 (tests/spectrumfile/fixtures).
void BM_ReadOtherProgramsFile(benchmark::State& state, const char* name) {
    const QString path = QStringLiteral(VELORIN_FIXTURE_DIR "/") + QLatin1String(name);
    for (auto _ : state) {
        const SpectrumReadResult result = ReadSpectrumFileAt(path);
        if (!result.Spectrum) {
            state.SkipWithError(RefusalText(result.Refusal).toLocal8Bit().constData());
            break;
        }
        benchmark::DoNotOptimize(result.Spectrum->Counts.data());
    }
}
BENCHMARK_CAPTURE(BM_ReadOtherProgramsFile, Cnf16384, "genie-16384.cnf")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadOtherProgramsFile, Spe8192, "maestro-8192.spe")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadOtherProgramsFile, N42InterSpec, "interspec.n42")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadOtherProgramsFile, CsvCp1250, "excel-hu-cp1250.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
