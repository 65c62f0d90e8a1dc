// velorin-spectrum: runs the simulation engine without windows and prints a spectrum, or writes it
// to a file (--output); or adds spectra it wrote before (--sum); or says what the spectrum-file
// reader takes from files of any program (--info); or prints the figures of a region of spectrum
// files (--analyze).
// Standard output: the spectrum only (or the text of --help or --version). Standard error: a
// progress bar while running on a terminal, then one summary line; or one error line (exit
// status 2, nothing on standard output and no file written).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <QDateTime>

#include "platform/SystemFiles.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumtool/CommandLine.h"
#include "spectrumtool/OutputTarget.h"
#include "spectrumtool/SpectrumAnalysis.h"
#include "spectrumtool/SpectrumInfo.h"
#include "spectrumtool/SpectrumOptions.h"
#include "spectrumtool/SpectrumOutput.h"
#include "spectrumtool/SpectrumProgressLine.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumSum.h"

namespace {

constexpr int BadInput = 2;
// The engine's reaction to sources inside the crystal, in the words the analyzer shows.
constexpr const char* SourceTooCloseMessage = "The source is too close to the Detector!";

// All of text on standard output, flushed.
bool WriteStdout(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// The spectrum to the target found before the run; false after telling why not.
bool WriteOut(OutputTarget& target, const QByteArray& text) {
    std::string reason;
    if (!target.Write(text, &reason)) {
        std::fprintf(stderr, "velorin-spectrum: could not write %s\n", reason.c_str());
        return false;
    }
    return true;
}

std::optional<SpectrumFormat> FileFormatOf(const SpectrumOptions& options) {
    if (!options.FormatChosen) {
        return std::nullopt;
    }
    switch (options.Format) {
    case SpectrumOutputFormat::Csv:
    case SpectrumOutputFormat::Table:
        return SpectrumFormat::Csv;
    case SpectrumOutputFormat::N42:
        return SpectrumFormat::N42;
    case SpectrumOutputFormat::Spe:
        return SpectrumFormat::Spe;
    }
    return std::nullopt;
}

int AddFiles(const SpectrumOptions& options, OutputTarget& output) {
    const SpectrumSumResult sum =
        SumSpectrumFiles(options.SumFiles, StampNow(), FileFormatOf(options), options.Partial);
    if (!sum.Text) {
        std::fprintf(stderr, "velorin-spectrum: %s\n", sum.Error.c_str());
        return BadInput;
    }
    if (!WriteOut(output, *sum.Text)) {
        return 1;
    }
    std::fprintf(stderr, "velorin-spectrum: added %zu file%s, %s counts; %s\n", options.SumFiles.size(),
                 options.SumFiles.size() == 1 ? "" : "s", sum.Counts.c_str(), sum.Shares.c_str());
    return 0;
}

// One row a file under the header; a file that cannot be read is named on standard error and the
// others still get their rows.
int AnalyzeFiles(const SpectrumOptions& options) {
    std::string text = std::string(AnalysisHeader) + "\n";
    bool allRead = true;
    for (const std::string& path : options.AnalyzeFiles) {
        const AnalysisResult result = AnalyzeSpectrumFile(path, options.AnalyzeLow, options.AnalyzeHigh);
        if (result.Row) {
            text += *result.Row + "\n";
        } else {
            std::fprintf(stderr, "velorin-spectrum: %s\n", result.Error.c_str());
            allRead = false;
        }
    }
    if (!WriteStdout(text)) {
        std::fprintf(stderr, "velorin-spectrum: could not write the figures to standard output\n");
        return 1;
    }
    return allRead ? 0 : BadInput;
}

// Every file's row, and every refused file named with its reason; the rows of the others still
// come.
int DescribeFiles(const SpectrumOptions& options) {
    const SpectrumInfoResult info = DescribeSpectrumFiles(options.InfoFiles);
    for (const std::string& error : info.Errors) {
        std::fprintf(stderr, "velorin-spectrum: %s\n", error.c_str());
    }
    if (!WriteStdout(info.Table)) {
        std::fprintf(stderr, "velorin-spectrum: could not write to standard output\n");
        return 1;
    }
    return info.Errors.empty() ? 0 : BadInput;
}

int Simulate(const SpectrumOptions& options, OutputTarget& output) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const QDateTime started = QDateTime::currentDateTime();
    const uint64_t total = HistoriesInShard(options.Histories, options.ShardIndex, options.ShardCount);
    if (total == 0) {
        // More shares than blocks: this one has nothing to run. Its empty file is still written,
        // so that a script that adds every share finds each.
        std::fprintf(
            stderr,
            "velorin-spectrum: warning: share %llu of %llu holds no block (the run has %llu blocks of "
            "2^20 histories); writing an empty spectrum\n",
            static_cast<unsigned long long>(options.ShardIndex),
            static_cast<unsigned long long>(options.ShardCount),
            static_cast<unsigned long long>(BlockCount(options.Histories)));
    }
    // A bar only on a terminal, redrawn at most ten times a second.
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    RedrawPacer pacer(std::chrono::milliseconds(100));
    bool progressShown = false;
    auto progress = [&](uint64_t done) {
        const Clock::time_point now = Clock::now();
        if (!showProgress || !pacer.Due(now)) {
            return;
        }
        progressShown = true;
        const double elapsed = std::chrono::duration<double>(now - start).count();
        // Carriage return, the line, and an erase of whatever a longer earlier line left.
        std::fprintf(stderr, "\r%s\033[K", FormatProgressLine(done, total, elapsed).c_str());
        std::fflush(stderr);
    };

    SpectrumTotals totals;
    try {
        totals = RunSpectrum(options, progress);
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "%svelorin-spectrum: could not start the threads: %s\n",
                     progressShown ? "\n" : "", error.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (progressShown) {
        std::fprintf(stderr, "\r%s\033[K\n", FormatProgressLine(totals.Histories, total, seconds).c_str());
    }
    if (totals.SourceTooClose) {
        std::fprintf(stderr, "%s\n", SourceTooCloseMessage);
        return BadInput;
    }
    if (!WriteOut(output, SpectrumOutputText(options, totals, started, StampNow()))) {
        return 1;
    }
    std::fprintf(stderr,
                 "velorin-spectrum: %llu histories, %llu reached the crystal, %llu counts recorded, "
                 "%.3f s, %.0f histories/s, %u thread%s, seed %llu\n",
                 static_cast<unsigned long long>(totals.Histories),
                 static_cast<unsigned long long>(totals.ReachedCrystal),
                 static_cast<unsigned long long>(totals.Recorded), seconds,
                 seconds > 0.0 ? static_cast<double>(totals.Histories) / seconds : 0.0, totals.Threads,
                 totals.Threads == 1 ? "" : "s", static_cast<unsigned long long>(totals.Seed));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The formats' own line ends, byte for byte, on every system (on Windows, no "\r" added).
    KeepStreamBytes(stdout);
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const SpectrumOptionsResult parsed = ParseSpectrumOptions(arguments);
    if (parsed.Request == SpectrumRequest::Help) {
        return WriteStdout(SpectrumHelpText()) ? 0 : 1;
    }
    if (parsed.Request == SpectrumRequest::Version) {
        return std::printf("velorin-spectrum %s\n", VELORIN_VERSION) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!parsed.Options) {
        std::fprintf(stderr, "velorin-spectrum: %s\n", parsed.Error.c_str());
        return BadInput;
    }
    const SpectrumOptions& options = *parsed.Options;
    if (!options.AnalyzeFiles.empty()) {
        return AnalyzeFiles(options);
    }
    if (!options.InfoFiles.empty()) {
        return DescribeFiles(options);
    }
    // An output that cannot be written is bad input: refused before a long run, not after. The
    // arguments are UTF-8 on every system.
    std::string reason;
    std::optional<OutputTarget> output =
        OutputTarget::Open(QString::fromStdString(options.OutputPath), &reason);
    if (!output) {
        std::fprintf(stderr, "velorin-spectrum: cannot write %s\n", reason.c_str());
        return BadInput;
    }
    return options.SumFiles.empty() ? Simulate(options, *output) : AddFiles(options, *output);
}
