// velorin-spectrum: runs the simulation engine without windows and prints a spectrum, or writes it
// to a file (--output). Standard output: the spectrum only (or the text of --help or --version).
// Standard error: one summary line, or one error line (exit status 2, nothing on standard output
// and no file written).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFile>

#include "platform/spectrumfile/SpectrumFormat.h"
#include "tools/SpectrumOptions.h"
#include "tools/SpectrumOutput.h"
#include "tools/SpectrumRun.h"

namespace {

constexpr int BadInput = 2;
// The engine's reaction to sources inside the crystal, in the words the analyzer shows.
constexpr const char* SourceTooCloseMessage = "The source is too close to the Detector!";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const SpectrumOptionsResult parsed = ParseSpectrumOptions(arguments);
    if (parsed.Request == SpectrumRequest::Help) {
        const std::string help = SpectrumHelpText();
        return std::fwrite(help.data(), 1, help.size(), stdout) == help.size() && std::fflush(stdout) == 0
                   ? 0
                   : 1;
    }
    if (parsed.Request == SpectrumRequest::Version) {
        return std::printf("velorin-spectrum %s\n", VELORIN_VERSION) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!parsed.Options) {
        std::fprintf(stderr, "velorin-spectrum: %s\n", parsed.Error.c_str());
        return BadInput;
    }
    const SpectrumOptions& options = *parsed.Options;
    // An output file that cannot be written is bad input: refused before a long run, not after.
    const QString outputPath = QFile::decodeName(options.OutputPath.c_str());
    QString reason;
    if (!outputPath.isEmpty() && !CanWriteSpectrumFile(outputPath, &reason)) {
        std::fprintf(stderr, "velorin-spectrum: cannot write %s\n", reason.toLocal8Bit().constData());
        return BadInput;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const QDateTime started = QDateTime::currentDateTime();
    Clock::time_point lastReport = start;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    bool progressShown = false;
    auto progress = [&](uint64_t done) {
        if (!showProgress) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now - lastReport < std::chrono::seconds(2)) {
            return;
        }
        lastReport = now;
        progressShown = true;
        std::fprintf(stderr, "\rvelorin-spectrum: %llu of %llu histories (%.0f %%)",
                     static_cast<unsigned long long>(done),
                     static_cast<unsigned long long>(options.Histories),
                     100.0 * static_cast<double>(done) / static_cast<double>(options.Histories));
        std::fflush(stderr);
    };

    const SpectrumTotals totals = RunSpectrum(options, progress);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (progressShown) {
        std::fputc('\n', stderr);
    }
    if (totals.SourceTooClose) {
        std::fprintf(stderr, "%s\n", SourceTooCloseMessage);
        return BadInput;
    }

    const QByteArray text = SpectrumOutputText(options, totals, started, StampNow());
    if (!outputPath.isEmpty()) {
        if (!SaveSpectrumText(outputPath, text, &reason)) {
            std::fprintf(stderr, "velorin-spectrum: could not write %s\n", reason.toLocal8Bit().constData());
            return 1;
        }
    } else if (std::fwrite(text.data(), 1, static_cast<std::size_t>(text.size()), stdout) !=
                   static_cast<std::size_t>(text.size()) ||
               std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velorin-spectrum: could not write the spectrum to standard output\n");
        return 1;
    }
    std::fprintf(stderr,
                 "velorin-spectrum: %llu histories, %llu reached the crystal, %llu counts recorded, "
                 "%.3f s, %.0f histories/s\n",
                 static_cast<unsigned long long>(totals.Histories),
                 static_cast<unsigned long long>(totals.ReachedCrystal),
                 static_cast<unsigned long long>(totals.Recorded), seconds,
                 seconds > 0.0 ? static_cast<double>(totals.Histories) / seconds : 0.0);
    return 0;
}
