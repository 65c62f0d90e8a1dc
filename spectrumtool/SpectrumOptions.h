#pragma once
// The command line of velorin-spectrum, parsed without side effects so that tests can check
// every refusal.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DetectorType.h"
#include "engine/PhysicsModel.h"

enum class SpectrumSource { Cs137, Co60, Unknown, All };

// Table: today's "channel,counts" table of the 4097 channels 0 to 4096, which scripts rely on.
// The others are the spectrum files of the analyzer window, channels 0 to 4095.
enum class SpectrumOutputFormat { Table, Csv, N42, Spe };

struct SpectrumOptions {
    SpectrumSource Source = SpectrumSource::Cs137;
    uint64_t Histories = 0;
    double DistanceCm = 26.0;  // front face from the sources
    double RadiusCm = 3.0;     // 1 to 4
    double HalfLengthCm = 3.0; // 1 to 4
    double ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Scintillator); // --detector
    std::optional<uint64_t> Seed; // none: seeded from the clock
    // --format, else the format that --output's extension names, else the table.
    SpectrumOutputFormat Format = SpectrumOutputFormat::Table;
    bool FormatChosen = false; // Format comes from --format or --output's extension
    std::string OutputPath;    // empty (also for "-"): standard output
    unsigned Threads = 0;      // 0: every core
    uint64_t ShardIndex = 1;   // run only share ShardIndex (1 to ShardCount) of the blocks
    uint64_t ShardCount = 1;
    bool ByOrigin = false;                          // add the columns of counts by origin to the table
    std::vector<std::string> SumFiles;              // not empty: add these spectra instead of simulating
    bool Partial = false;                           // --sum may leave shares of its run out
    std::vector<std::string> InfoFiles;             // not empty: say what the reader takes from these files
    PhysicsModel Physics = PhysicsModel::Specified; // --physics
    // Not empty: print the statistics tab's figures of the region AnalyzeLow..AnalyzeHigh of each
    // of these spectra instead of simulating.
    std::vector<std::string> AnalyzeFiles;
    int32_t AnalyzeLow = 0, AnalyzeHigh = 0;
};

inline constexpr unsigned MaxThreads = 1024;

// What the command line asks for: a run, or only the usage or the version.
enum class SpectrumRequest { Run, Help, Version };

// Either the options or a one-line message naming the problem. Help and Version carry neither.
struct SpectrumOptionsResult {
    std::optional<SpectrumOptions> Options;
    std::string Error;
    SpectrumRequest Request = SpectrumRequest::Run;
};

// arguments: the command line without the program name.
SpectrumOptionsResult ParseSpectrumOptions(const std::vector<std::string>& arguments);

// "L-R" with 0 <= L <= R <= 4096, both plain whole numbers: the channels of a region.
std::optional<std::pair<int32_t, int32_t>> ParseRegion(std::string_view text);

// "I/N" with 1 <= I <= N, both plain whole numbers: share I of N.
std::optional<std::pair<uint64_t, uint64_t>> ParseShard(std::string_view text);

// A history count: a plain whole number or a decimal form with an exponent such as 1e6 or 2.5e6
// whose value is whole. Nothing for anything else, including values beyond 64 bits.
std::optional<uint64_t> ParseWholeCount(std::string_view text);

// Every option that takes a value; --help and --version take none.
inline constexpr std::array<std::string_view, 12> SpectrumValueOptions{
    "--source", "--histories", "--distance", "--radius",  "--half-length", "--detector",
    "--seed",   "--format",    "--output",   "--threads", "--shard",       "--physics"};
// --by-origin and --partial take no value; --sum and --info take every file up to the next option,
// --analyze a region and then every file up to the next option.
inline constexpr std::array<std::string_view, 5> SpectrumOtherOptions{"--by-origin", "--sum", "--partial",
                                                                      "--info", "--analyze"};

// The one-line synopsis, repeated in messages about a bad command line.
inline constexpr std::string_view SpectrumUsage =
    "velorin-spectrum --source cs137|co60|unknown|all --histories N [--distance CM] [--radius CM] "
    "[--half-length CM] [--detector scintillator|semiconductor] [--seed S] [--format csv|n42|spe] "
    "[--output FILE|-] [--threads N] [--shard I/N] [--by-origin] [--physics specified|realistic]";
// The synopsis of adding spectra.
inline constexpr std::string_view SpectrumSumUsage =
    "velorin-spectrum --sum FILE... [--partial] [--format csv|n42|spe] [--output FILE|-]";
// The synopsis of describing spectrum files.
inline constexpr std::string_view SpectrumInfoUsage = "velorin-spectrum --info FILE...";

// The synopsis of the figures of a region.
inline constexpr std::string_view SpectrumAnalyzeUsage = "velorin-spectrum --analyze L-R FILE...";

// What --help prints: the synopsis and one entry per option. Every option of the parser has its
// entry here (and in the manual page velorin-spectrum.1).
inline constexpr std::string_view SpectrumOptionHelp =
    "Runs the simulation engine without windows and prints a spectrum as channel,counts lines\n"
    "(channels 0 to 4096) on standard output, or writes a spectrum file, and a one-line summary\n"
    "on standard error. The same --seed gives the same spectrum on any number of threads.\n"
    "\n"
    "Options:\n"
    "  --source cs137|co60|unknown|all   the source in front of the shield (required)\n"
    "  --histories N                     photon histories to follow, such as 1000000 or 1e6 (required)\n"
    "  --distance CM                     the detector's front face from the sources (default 26)\n"
    "  --radius CM                       crystal radius, 1 to 4 (default 3)\n"
    "  --half-length CM                  crystal half-length, 1 to 4 (default 3)\n"
    "  --detector scintillator|semiconductor\n"
    "                                    energy resolution of the detector (default scintillator)\n"
    "  --seed S                          seed of the random generator, 0 to 2^64-1 (default: the clock)\n"
    "  --format csv|n42|spe              write a spectrum file of channels 0 to 4095 in this format\n"
    "                                    (default: the extension of --output, else the table)\n"
    "  --output FILE|-                   write to FILE; - or none: standard output\n"
    "  --threads N                       threads to run on, 1 to 1024 (default: every core)\n"
    "  --shard I/N                       run only share I of N of the run's blocks of 2^20 histories\n"
    "                                    (needs --seed)\n"
    "  --by-origin                       add the columns full_energy, single_escape, double_escape\n"
    "                                    and partial to the table; they add up to counts (cs137 and\n"
    "                                    co60 only)\n"
    "  --physics specified|realistic     the physics model (default specified); realistic adds the\n"
    "                                    can, photomultiplier, lead shield and bench, real resolution\n"
    "                                    and emission data, for teachers\n"
    "  --sum FILE...                     add spectra this tool wrote, all in one format: shares of\n"
    "                                    one run, each once; the total in the format of --format or\n"
    "                                    --output, else the files' own\n"
    "  --partial                         let --sum add N42 or SPE shares of a run with some missing\n"
    "  --info FILE...                    print what the reader takes from each spectrum file (N42 of\n"
    "                                    2012 and 2006, IAEA SPE, ORTEC CHN and SPC, Canberra CNF,\n"
    "                                    CSV, this tool's table) as one CSV row per file\n"
    "  --analyze L-R FILE...             print the statistics tab's figures of the channels L to R\n"
    "                                    (0 <= L <= R <= 4096) of each spectrum file, one CSV row a\n"
    "                                    file under a header: the region's counts, net area and\n"
    "                                    centroid with their sigmas, and the Gaussian fit, or why\n"
    "                                    there is none (fit_reason)\n"
    "  --help                            print this text and exit\n"
    "  --version                         print the version and exit\n"
    "\n"
    "Exit status: 0 for a spectrum written, 1 when the spectrum cannot be written,\n"
    "2 for a bad command line, sources inside the detector, a file --sum or --info refuses, or a\n"
    "file --analyze cannot read (named on standard error; the rows of the other files are still\n"
    "printed).\n";

// The whole text of --help.
std::string SpectrumHelpText();
