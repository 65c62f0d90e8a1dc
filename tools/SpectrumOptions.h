#pragma once
// The command line of velorin-spectrum, parsed without side effects so that tests can check
// every refusal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SpectrumSource { Cs137, Co60, Unknown, All };

// Table: today's "channel,counts" table of the 4097 channels 0 to 4096, which scripts rely on.
// The others are the spectrum files of the analyzer window, channels 0 to 4095.
enum class SpectrumOutputFormat { Table, Csv, N42, Spe };

struct SpectrumOptions {
    SpectrumSource Source = SpectrumSource::Cs137;
    uint64_t Histories = 0;
    double DistanceCm = 26.0;            // front face from the sources
    double RadiusCm = 3.0;               // 1 to 4
    double HalfLengthCm = 3.0;           // 1 to 4
    double ResolutionCoefficient = 20.0; // 20.0 scintillator, 2.0 semiconductor
    std::optional<uint64_t> Seed;        // none: seeded from the clock
    // --format, else the format that --output's extension names, else the table.
    SpectrumOutputFormat Format = SpectrumOutputFormat::Table;
    std::string OutputPath; // empty (also for "-"): standard output
};

// Either the options or a one-line message naming the problem.
struct SpectrumOptionsResult {
    std::optional<SpectrumOptions> Options;
    std::string Error;
};

// arguments: the command line without the program name.
SpectrumOptionsResult ParseSpectrumOptions(const std::vector<std::string>& arguments);

// A history count: a plain whole number or a decimal form with an exponent such as 1e6 or 2.5e6
// whose value is whole. Nothing for anything else, including values beyond 64 bits.
std::optional<uint64_t> ParseWholeCount(std::string_view text);

inline constexpr std::string_view SpectrumUsage =
    "velorin-spectrum --source cs137|co60|unknown|all --histories N [--distance CM] [--radius CM] "
    "[--half-length CM] [--detector scintillator|semiconductor] [--seed S] [--format csv|n42|spe] "
    "[--output FILE|-]";
