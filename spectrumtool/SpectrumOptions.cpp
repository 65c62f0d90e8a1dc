// Parsing and checking the command line of velorin-spectrum.
#include "spectrumtool/SpectrumOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "spectrumtool/PlainText.h"

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return true;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A well-formed number too large (or too small) for a double, such as 1e400.
bool OutOfDoubleRange(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc::result_out_of_range && ptr == end;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& ch : lowered) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return lowered;
}

std::optional<SpectrumOutputFormat> FileFormatNamed(std::string_view name) {
    const std::string lowered = Lowered(name);
    if (lowered == "csv") {
        return SpectrumOutputFormat::Csv;
    }
    if (lowered == "n42") {
        return SpectrumOutputFormat::N42;
    }
    if (lowered == "spe") {
        return SpectrumOutputFormat::Spe;
    }
    return std::nullopt;
}

// The format an output file's extension names, as in the analyzer's save dialog.
std::optional<SpectrumOutputFormat> FormatOfOutput(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::nullopt;
    }
    return FileFormatNamed(std::string_view(path).substr(dot + 1));
}

} // namespace

std::optional<uint64_t> ParseWholeCount(std::string_view text) {
    // digits [. digits] [e|E [+|-] digits], as an exact decimal: value = digits * 10^exponent.
    std::size_t pos = 0;
    std::string digits;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        digits += text[pos++];
    }
    const std::size_t integerDigits = digits.size();
    int64_t exponent = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            digits += text[pos++];
            --exponent;
        }
    }
    if (integerDigits == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        const std::string_view exponentText = text.substr(pos);
        if (!AllDigits(exponentText) || exponentText.size() > 4) {
            return std::nullopt; // 10^10000 is far beyond 64 bits anyway
        }
        const int64_t magnitude = std::stoll(std::string(exponentText));
        exponent += negative ? -magnitude : magnitude;
        pos = text.size();
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    // Drop leading zeros and move trailing zeros into the exponent.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return uint64_t{0};
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0) {
        return std::nullopt; // a fraction of a history
    }
    uint64_t value = 0;
    for (char ch : digits) {
        if (__builtin_mul_overflow(value, uint64_t{10}, &value) ||
            __builtin_add_overflow(value, static_cast<uint64_t>(ch - '0'), &value)) {
            return std::nullopt;
        }
    }
    for (int64_t e = 0; e < exponent; ++e) {
        if (__builtin_mul_overflow(value, uint64_t{10}, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::pair<uint64_t, uint64_t>> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<uint64_t> index = ParsePlainUnsigned(text.substr(0, slash));
    const std::optional<uint64_t> count = ParsePlainUnsigned(text.substr(slash + 1));
    if (!index || !count || *index < 1 || *index > *count) {
        return std::nullopt;
    }
    return std::pair{*index, *count};
}

std::optional<std::pair<int32_t, int32_t>> ParseRegion(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<uint64_t> low = ParsePlainUnsigned(text.substr(0, dash));
    const std::optional<uint64_t> high = ParsePlainUnsigned(text.substr(dash + 1));
    constexpr uint64_t LastChannel = 4096; // the analyzer's counters 0 to 4096
    if (!low || !high || *low > *high || *high > LastChannel) {
        return std::nullopt;
    }
    return std::pair{static_cast<int32_t>(*low), static_cast<int32_t>(*high)};
}

std::string SpectrumHelpText() {
    return "Usage: " + std::string(SpectrumUsage) + "\n       " + std::string(SpectrumSumUsage) +
           "\n       " + std::string(SpectrumInfoUsage) + "\n       " + std::string(SpectrumAnalyzeUsage) +
           "\n       velorin-spectrum --help | --version\n\n" + std::string(SpectrumOptionHelp);
}

SpectrumOptionsResult ParseSpectrumOptions(const std::vector<std::string>& arguments) {
    // --help and --version answer whatever else the line holds, as they do in most tools.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return SpectrumOptionsResult{std::nullopt, {}, SpectrumRequest::Help};
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--version") {
            return SpectrumOptionsResult{std::nullopt, {}, SpectrumRequest::Version};
        }
    }
    SpectrumOptions options;
    bool haveSource = false;
    bool haveHistories = false;
    bool haveFormat = false;
    std::set<std::string> seen;
    auto fail = [](std::string message) { return SpectrumOptionsResult{std::nullopt, std::move(message)}; };

    for (std::size_t a = 0; a < arguments.size(); ++a) {
        const std::string& name = arguments[a];
        auto listed = [&name](const auto& options) {
            return std::find(options.begin(), options.end(), name) != options.end();
        };
        if (!listed(SpectrumValueOptions) && !listed(SpectrumOtherOptions)) {
            if (name.rfind("-", 0) == 0) {
                return fail("unknown option " + Quoted(name) + "; usage: " + std::string(SpectrumUsage));
            }
            return fail("unexpected argument " + Quoted(name) + "; usage: " + std::string(SpectrumUsage));
        }
        if (!seen.insert(name).second) {
            return fail(name + " is given more than once");
        }
        if (name == "--by-origin") {
            options.ByOrigin = true;
            continue;
        }
        if (name == "--analyze") {
            if (a + 1 >= arguments.size()) {
                return fail("--analyze needs a region L-R and at least one spectrum file; usage: " +
                            std::string(SpectrumAnalyzeUsage));
            }
            const std::string& region = arguments[++a];
            const auto bounds = ParseRegion(region);
            if (!bounds) {
                return fail("--analyze needs a region L-R of channels with 0 <= L <= R <= 4096, such as "
                            "100-160, got " +
                            Quoted(region));
            }
            options.AnalyzeLow = bounds->first;
            options.AnalyzeHigh = bounds->second;
            while (a + 1 < arguments.size() && arguments[a + 1].rfind("--", 0) != 0) {
                options.AnalyzeFiles.push_back(arguments[++a]);
            }
            if (options.AnalyzeFiles.empty()) {
                return fail("--analyze needs at least one spectrum file after its region; usage: " +
                            std::string(SpectrumAnalyzeUsage));
            }
            continue;
        }
        if (name == "--partial") {
            options.Partial = true;
            continue;
        }
        if (name == "--sum" || name == "--info") {
            // Every following argument up to the next option is a file.
            std::vector<std::string>& files = name == "--sum" ? options.SumFiles : options.InfoFiles;
            while (a + 1 < arguments.size() && arguments[a + 1].rfind("--", 0) != 0) {
                files.push_back(arguments[++a]);
            }
            if (files.empty()) {
                return fail(name + " needs at least one spectrum file");
            }
            continue;
        }
        if (a + 1 >= arguments.size()) {
            return fail("missing value for " + name);
        }
        const std::string& value = arguments[++a];

        if (name == "--source") {
            if (value == "cs137") {
                options.Source = SpectrumSource::Cs137;
            } else if (value == "co60") {
                options.Source = SpectrumSource::Co60;
            } else if (value == "unknown") {
                options.Source = SpectrumSource::Unknown;
            } else if (value == "all") {
                options.Source = SpectrumSource::All;
            } else {
                return fail("unknown source " + Quoted(value) + " (cs137, co60, unknown or all)");
            }
            haveSource = true;
        } else if (name == "--detector") {
            if (value == "scintillator") {
                options.ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Scintillator);
            } else if (value == "semiconductor") {
                options.ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Semiconductor);
            } else {
                return fail("unknown detector " + Quoted(value) + " (scintillator or semiconductor)");
            }
        } else if (name == "--physics") {
            if (value == PhysicsModelOption(PhysicsModel::Specified)) {
                options.Physics = PhysicsModel::Specified;
            } else if (value == PhysicsModelOption(PhysicsModel::Realistic)) {
                options.Physics = PhysicsModel::Realistic;
            } else {
                return fail("unknown physics model " + Quoted(value) + " (specified or realistic)");
            }
        } else if (name == "--histories") {
            const std::optional<double> asNumber = ParseNumber(value);
            if (!asNumber) {
                if (OutOfDoubleRange(value)) {
                    const bool tiny =
                        value.find("e-") != std::string::npos || value.find("E-") != std::string::npos;
                    return fail(tiny ? "--histories must be at least 1, got " + Quoted(value)
                                     : "--histories " + Quoted(value) + " is beyond a 64-bit count");
                }
                return fail("--histories needs a whole number such as 1000000 or 1e6, got " + Quoted(value));
            }
            if (*asNumber < 1.0) {
                return fail("--histories must be at least 1, got " + Quoted(value));
            }
            const std::optional<uint64_t> count = ParseWholeCount(value);
            if (!count) {
                if (*asNumber >= 18446744073709551615.0) {
                    return fail("--histories " + Quoted(value) + " is beyond a 64-bit count");
                }
                return fail("--histories needs a whole number, got " + Quoted(value));
            }
            options.Histories = *count;
            haveHistories = true;
        } else if (name == "--format") {
            const std::optional<SpectrumOutputFormat> format = FileFormatNamed(value);
            if (!format) {
                return fail("unknown format " + Quoted(value) + " (csv, n42 or spe)");
            }
            options.Format = *format;
            haveFormat = true;
        } else if (name == "--output") {
            if (value.empty()) {
                return fail("--output needs a file name, or - for standard output");
            }
            options.OutputPath = value == "-" ? std::string() : value;
        } else if (name == "--seed") {
            const std::optional<uint64_t> seed = ParsePlainUnsigned(value);
            if (!seed) {
                return fail("--seed needs a whole number from 0 to 18446744073709551615, got " +
                            Quoted(value));
            }
            options.Seed = *seed;
        } else if (name == "--threads") {
            const std::optional<uint64_t> threads = ParsePlainUnsigned(value);
            if (!threads || *threads < 1 || *threads > MaxThreads) {
                return fail("--threads needs a whole number from 1 to " + std::to_string(MaxThreads) +
                            ", got " + Quoted(value));
            }
            options.Threads = static_cast<unsigned>(*threads);
        } else if (name == "--shard") {
            const auto shard = ParseShard(value);
            if (!shard) {
                return fail("--shard needs I/N with 1 <= I <= N, such as 2/4, got " + Quoted(value));
            }
            options.ShardIndex = shard->first;
            options.ShardCount = shard->second;
        } else {
            const std::optional<double> number = ParseNumber(value);
            if (!number) {
                return fail(name + " needs a number in cm, got " + Quoted(value));
            }
            if (name == "--distance") {
                if (*number < 0.0) {
                    return fail("--distance must not be below 0 cm, got " + Quoted(value));
                }
                options.DistanceCm = *number;
            } else {
                if (*number < 1.0 || *number > 4.0) {
                    return fail(name + " must lie between 1 and 4 cm, got " + Quoted(value));
                }
                (name == "--radius" ? options.RadiusCm : options.HalfLengthCm) = *number;
            }
        }
    }
    // --format, else the format --output's extension names.
    if (!haveFormat && !options.OutputPath.empty()) {
        if (const std::optional<SpectrumOutputFormat> named = FormatOfOutput(options.OutputPath)) {
            options.Format = *named;
            haveFormat = true;
        }
    }
    options.FormatChosen = haveFormat;
    if (!options.AnalyzeFiles.empty()) {
        // The figures of finished spectra: no run, no file written.
        for (const std::string& name : seen) {
            if (name != "--analyze") {
                return fail("--analyze reads finished spectra and takes no " + name);
            }
        }
        return SpectrumOptionsResult{options, {}};
    }
    if (!options.InfoFiles.empty()) {
        // Describing files runs nothing and writes nothing: any other option is a mistake.
        for (const std::string& name : seen) {
            if (name != "--info") {
                return fail("--info describes spectrum files and takes no " + name);
            }
        }
        return SpectrumOptionsResult{options, {}};
    }
    if (options.Partial && options.SumFiles.empty()) {
        return fail("--partial is for --sum: it lets a sum leave shares of its run out");
    }
    if (!options.SumFiles.empty()) {
        // Adding finished spectra runs no histories: any option but --output and --format is a
        // mistake.
        for (const std::string& name : seen) {
            if (name != "--sum" && name != "--output" && name != "--format" && name != "--partial") {
                return fail("--sum adds finished spectra and takes no " + name);
            }
        }
        return SpectrumOptionsResult{options, {}};
    }
    if (!haveSource) {
        return fail("missing --source (cs137, co60, unknown or all); usage: " + std::string(SpectrumUsage));
    }
    if (!haveHistories) {
        return fail("missing --histories; usage: " + std::string(SpectrumUsage));
    }
    if (seen.count("--shard") != 0 && !options.Seed) {
        // Without it every share would take its own seed from the clock, and the shares would
        // not add up to any run.
        return fail("--shard needs --seed: every share of a run must have the same seed");
    }
    if (options.ByOrigin &&
        (options.Source == SpectrumSource::Unknown || options.Source == SpectrumSource::All)) {
        return fail(
            "--by-origin is for the known sources cs137 and co60, not for a run that includes the unknown");
    }
    if (options.ByOrigin && options.Physics == PhysicsModel::Realistic) {
        // A realistic count may add up several photons and what the surroundings scattered: its
        // origin is not one of the four the columns name.
        return fail(
            "--by-origin tells the origins of the specified model's counts, not of --physics realistic");
    }
    if (options.ByOrigin && options.Format != SpectrumOutputFormat::Table) {
        return fail("--by-origin adds columns to the channel,counts table, not to a spectrum file");
    }
    return SpectrumOptionsResult{options, {}};
}
