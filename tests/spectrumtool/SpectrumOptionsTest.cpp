// The command line of velorin-spectrum: accepted forms, defaults and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "spectrumtool/SpectrumOptions.h"

namespace {

SpectrumOptionsResult Parse(std::vector<std::string> arguments) {
    return ParseSpectrumOptions(arguments);
}

TEST(SpectrumOptions, AppliesTheDefaults) {
    const SpectrumOptionsResult r = Parse({"--source", "cs137", "--histories", "1000"});
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->Source, SpectrumSource::Cs137);
    EXPECT_EQ(r.Options->Histories, 1000u);
    EXPECT_EQ(r.Options->DistanceCm, 26.0);
    EXPECT_EQ(r.Options->RadiusCm, 3.0);
    EXPECT_EQ(r.Options->HalfLengthCm, 3.0);
    EXPECT_EQ(r.Options->ResolutionCoefficient, 20.0);
    EXPECT_FALSE(r.Options->Seed);
    EXPECT_EQ(r.Options->Threads, 0u);
    EXPECT_EQ(r.Options->ShardIndex, 1u);
    EXPECT_EQ(r.Options->ShardCount, 1u);
    EXPECT_FALSE(r.Options->ByOrigin);
    EXPECT_TRUE(r.Options->SumFiles.empty());
}

TEST(SpectrumOptions, ReadsThreadsShardAndOrigins) {
    const SpectrumOptionsResult r = Parse({"--by-origin", "--threads", "3", "--source", "co60", "--shard",
                                           "4/4", "--histories", "10", "--seed", "1"});
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->Threads, 3u);
    EXPECT_EQ(r.Options->ShardIndex, 4u);
    EXPECT_EQ(r.Options->ShardCount, 4u);
    EXPECT_TRUE(r.Options->ByOrigin);
}

// As for a run: --format, else the extension of --output; neither leaves the choice to the files.
TEST(SpectrumOptions, SumTakesItsOutputFormatFromFormatOrTheOutputsExtension) {
    const SpectrumOptionsResult byExtension = Parse({"--sum", "a.spe", "--output", "total.N42"});
    ASSERT_TRUE(byExtension.Options) << byExtension.Error;
    EXPECT_TRUE(byExtension.Options->FormatChosen);
    EXPECT_EQ(byExtension.Options->Format, SpectrumOutputFormat::N42);
    const SpectrumOptionsResult byOption =
        Parse({"--sum", "a.n42", "--format", "spe", "--output", "total.n42"});
    ASSERT_TRUE(byOption.Options) << byOption.Error;
    EXPECT_EQ(byOption.Options->Format, SpectrumOutputFormat::Spe);
    for (const std::vector<std::string>& unnamed :
         {std::vector<std::string>{"--sum", "a.spe"}, {"--sum", "a.spe", "--output", "total.txt"}}) {
        const SpectrumOptionsResult r = Parse(unnamed);
        ASSERT_TRUE(r.Options) << r.Error;
        EXPECT_FALSE(r.Options->FormatChosen);
    }
}

TEST(SpectrumOptions, SumTakesEveryFileUpToTheNextOption) {
    const SpectrumOptionsResult r = Parse({"--sum", "a.csv", "-", "b c.csv", "--output", "total.csv"});
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->SumFiles, (std::vector<std::string>{"a.csv", "-", "b c.csv"}));
    EXPECT_EQ(r.Options->OutputPath, "total.csv");
}

TEST(SpectrumOptions, AnalyzeTakesARegionAndEveryFileUpToTheNextOption) {
    const SpectrumOptionsResult r = Parse({"--analyze", "880-950", "a.csv", "b c.n42", "-"});
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->AnalyzeLow, 880);
    EXPECT_EQ(r.Options->AnalyzeHigh, 950);
    EXPECT_EQ(r.Options->AnalyzeFiles, (std::vector<std::string>{"a.csv", "b c.n42", "-"}));
    EXPECT_TRUE(r.Options->SumFiles.empty());
}

TEST(SpectrumOptions, ReadsEveryOptionInAnyOrder) {
    const SpectrumOptionsResult r =
        Parse({"--seed", "18446744073709551615", "--detector", "semiconductor", "--half-length", "1",
               "--radius", "4", "--distance", "0", "--histories", "2.5e6", "--source", "all"});
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->Source, SpectrumSource::All);
    EXPECT_EQ(r.Options->Histories, 2500000u);
    EXPECT_EQ(r.Options->DistanceCm, 0.0);
    EXPECT_EQ(r.Options->RadiusCm, 4.0);
    EXPECT_EQ(r.Options->HalfLengthCm, 1.0);
    EXPECT_EQ(r.Options->ResolutionCoefficient, 2.0);
    EXPECT_EQ(r.Options->Seed, 18446744073709551615u);
}

// Every accepted value at its edge, each named once on an otherwise default command line.
struct AcceptedCase {
    const char* Name;
    std::vector<std::string> Extra; // after --source cs137, with --histories 1000 unless given
    uint64_t Histories;
    double DistanceCm;
    double RadiusCm;
    double HalfLengthCm;
    double ResolutionCoefficient;
    std::optional<uint64_t> Seed;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.Name;
}

class Accepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, TakesTheValueAtItsEdge) {
    const AcceptedCase& c = GetParam();
    std::vector<std::string> arguments{"--source", "cs137"};
    arguments.insert(arguments.end(), c.Extra.begin(), c.Extra.end());
    if (std::find(c.Extra.begin(), c.Extra.end(), "--histories") == c.Extra.end()) {
        arguments.insert(arguments.end(), {"--histories", "1000"});
    }
    const SpectrumOptionsResult r = Parse(arguments);
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->Histories, c.Histories);
    EXPECT_EQ(r.Options->DistanceCm, c.DistanceCm);
    EXPECT_EQ(r.Options->RadiusCm, c.RadiusCm);
    EXPECT_EQ(r.Options->HalfLengthCm, c.HalfLengthCm);
    EXPECT_EQ(r.Options->ResolutionCoefficient, c.ResolutionCoefficient);
    EXPECT_EQ(r.Options->Seed, c.Seed);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Accepted,
    ::testing::Values(
        AcceptedCase{"OneHistory", {"--histories", "1"}, 1, 26.0, 3.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{
            "FourDigitExponent", {"--histories", "1e0006"}, 1000000, 26.0, 3.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{
            "FourDigitSignedExponent", {"--histories", "2E+0003"}, 2000, 26.0, 3.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{"Largest64BitCount",
                     {"--histories", "18446744073709551615"},
                     18446744073709551615u,
                     26.0,
                     3.0,
                     3.0,
                     20.0,
                     std::nullopt},
        AcceptedCase{
            "ScintillatorNamed", {"--detector", "scintillator"}, 1000, 26.0, 3.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{
            "Semiconductor", {"--detector", "semiconductor"}, 1000, 26.0, 3.0, 3.0, 2.0, std::nullopt},
        AcceptedCase{"SourcesOnTheFrontFace", {"--distance", "0"}, 1000, 0.0, 3.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{"SmallestRadius", {"--radius", "1"}, 1000, 26.0, 1.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{"LargestRadius", {"--radius", "4"}, 1000, 26.0, 4.0, 3.0, 20.0, std::nullopt},
        AcceptedCase{
            "SmallestHalfLength", {"--half-length", "1.0"}, 1000, 26.0, 3.0, 1.0, 20.0, std::nullopt},
        AcceptedCase{"LargestHalfLength", {"--half-length", "4e0"}, 1000, 26.0, 3.0, 4.0, 20.0, std::nullopt},
        AcceptedCase{"SeedZero", {"--seed", "0"}, 1000, 26.0, 3.0, 3.0, 20.0, 0u}),
    [](const ::testing::TestParamInfo<AcceptedCase>& info) { return std::string(info.param.Name); });

struct OutputCase {
    const char* Name;
    std::vector<std::string> Extra;
    SpectrumOutputFormat Format;
    const char* Path;
};

class OutputChoice : public ::testing::TestWithParam<OutputCase> {};

// Without --format the table stays, unless the output file's extension names a format.
TEST_P(OutputChoice, FormatAndPathFollowTheOptions) {
    std::vector<std::string> arguments{"--source", "cs137", "--histories", "10"};
    arguments.insert(arguments.end(), GetParam().Extra.begin(), GetParam().Extra.end());
    const SpectrumOptionsResult r = Parse(arguments);
    ASSERT_TRUE(r.Options) << r.Error;
    EXPECT_EQ(r.Options->Format, GetParam().Format);
    EXPECT_EQ(r.Options->OutputPath, GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OutputChoice,
    ::testing::Values(
        OutputCase{"NeitherIsTheTableOnStandardOutput", {}, SpectrumOutputFormat::Table, ""},
        OutputCase{"FormatAlone", {"--format", "n42"}, SpectrumOutputFormat::N42, ""},
        OutputCase{"FormatInCapitals", {"--format", "SPE"}, SpectrumOutputFormat::Spe, ""},
        OutputCase{
            "DashIsStandardOutput", {"--format", "csv", "--output", "-"}, SpectrumOutputFormat::Csv, ""},
        OutputCase{"DashWithoutFormatIsTheTable", {"--output", "-"}, SpectrumOutputFormat::Table, ""},
        OutputCase{
            "ExtensionPicksTheFormat", {"--output", "run/a.spe"}, SpectrumOutputFormat::Spe, "run/a.spe"},
        OutputCase{"ExtensionInCapitals", {"--output", "A.N42"}, SpectrumOutputFormat::N42, "A.N42"},
        OutputCase{
            "OtherExtensionKeepsTheTable", {"--output", "a.txt"}, SpectrumOutputFormat::Table, "a.txt"},
        OutputCase{"DotInAFolderNameIsNoExtension",
                   {"--output", "run.n42/spectrum"},
                   SpectrumOutputFormat::Table,
                   "run.n42/spectrum"},
        OutputCase{"FormatWinsOverTheExtension",
                   {"--output", "a.n42", "--format", "csv"},
                   SpectrumOutputFormat::Csv,
                   "a.n42"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.Name); });

struct CountCase {
    const char* Text;
    std::optional<uint64_t> Value;
};

class WholeCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(WholeCount, AcceptsWholeNumbersInPlainAndExponentForm) {
    EXPECT_EQ(ParseWholeCount(GetParam().Text), GetParam().Value) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WholeCount,
    ::testing::Values(CountCase{"1", 1}, CountCase{"1000000", 1000000}, CountCase{"1e6", 1000000},
                      CountCase{"1E9", 1000000000}, CountCase{"1e+3", 1000}, CountCase{"1e0006", 1000000},
                      CountCase{"250e-0001", 25}, CountCase{"2.5e6", 2500000}, CountCase{"0.5e1", 5},
                      CountCase{"120e-1", 12}, CountCase{"007", 7}, CountCase{"0", 0},
                      CountCase{"18446744073709551615", 18446744073709551615u},
                      CountCase{"1.8446744073709551615e19", 18446744073709551615u},
                      CountCase{"18446744073709551616", std::nullopt}, CountCase{"2e19", std::nullopt},
                      CountCase{"1e99999", std::nullopt}, CountCase{"1.5", std::nullopt},
                      CountCase{"1e-1", std::nullopt}, CountCase{"", std::nullopt},
                      CountCase{"e6", std::nullopt}, CountCase{".5e1", std::nullopt},
                      CountCase{"1e", std::nullopt}, CountCase{"-1", std::nullopt},
                      CountCase{"12abc", std::nullopt}, CountCase{"0x10", std::nullopt}));

struct ShardCase {
    const char* Text;
    bool Accepted;
    uint64_t Index;
    uint64_t Count;
};

class Shard : public ::testing::TestWithParam<ShardCase> {};

TEST_P(Shard, AcceptsOnlyIOfNWithIFromOneToN) {
    const auto shard = ParseShard(GetParam().Text);
    ASSERT_EQ(shard.has_value(), GetParam().Accepted) << GetParam().Text;
    if (shard) {
        EXPECT_EQ(shard->first, GetParam().Index);
        EXPECT_EQ(shard->second, GetParam().Count);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Shard,
                         ::testing::Values(ShardCase{"1/1", true, 1, 1}, ShardCase{"2/4", true, 2, 4},
                                           ShardCase{"4/4", true, 4, 4}, ShardCase{"64/1000", true, 64, 1000},
                                           ShardCase{"0/2", false, 0, 0}, ShardCase{"3/2", false, 0, 0},
                                           ShardCase{"2/0", false, 0, 0}, ShardCase{"0/0", false, 0, 0},
                                           ShardCase{"a/b", false, 0, 0}, ShardCase{"2", false, 0, 0},
                                           ShardCase{"2/", false, 0, 0}, ShardCase{"/2", false, 0, 0},
                                           ShardCase{"1/2/3", false, 0, 0}, ShardCase{"+1/2", false, 0, 0},
                                           ShardCase{"1/-2", false, 0, 0}, ShardCase{" 1/2", false, 0, 0},
                                           ShardCase{"1/99999999999999999999", false, 0, 0}));

struct RegionCase {
    const char* Text;
    std::optional<std::pair<int32_t, int32_t>> Bounds;
};

class Region : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Region, AcceptsOnlyLToRWithinTheAnalyzersChannels) {
    EXPECT_EQ(ParseRegion(GetParam().Text), GetParam().Bounds) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Region,
    ::testing::Values(RegionCase{"100-160", std::pair{100, 160}}, RegionCase{"0-4096", std::pair{0, 4096}},
                      RegionCase{"7-7", std::pair{7, 7}}, RegionCase{"160-100", std::nullopt},
                      RegionCase{"0-4097", std::nullopt}, RegionCase{"-5-10", std::nullopt},
                      RegionCase{"5", std::nullopt}, RegionCase{"5-", std::nullopt},
                      RegionCase{"-5", std::nullopt}, RegionCase{"1-2-3", std::nullopt},
                      RegionCase{"a-b", std::nullopt}, RegionCase{" 1-2", std::nullopt},
                      RegionCase{"1.5-2", std::nullopt}, RegionCase{"1-99999999999999999999", std::nullopt}));

struct RefusalCase {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* ErrorMentions;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheProblemOnOneLine) {
    const SpectrumOptionsResult r = Parse(GetParam().Arguments);
    EXPECT_FALSE(r.Options);
    EXPECT_NE(r.Error.find(GetParam().ErrorMentions), std::string::npos) << r.Error;
    EXPECT_EQ(r.Error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, Refusal,
    ::testing::Values(
        RefusalCase{
            "UnknownOption", {"--source", "cs137", "--histories", "10", "--colour", "red"}, "unknown option"},
        RefusalCase{
            "StrayArgument", {"--source", "cs137", "--histories", "10", "extra"}, "unexpected argument"},
        RefusalCase{"UnknownSource", {"--source", "am241", "--histories", "10"}, "unknown source"},
        RefusalCase{
            "UnknownDetector", {"--source", "cs137", "--histories", "10", "--detector", "ge"}, "detector"},
        RefusalCase{"MissingValue", {"--source", "cs137", "--histories"}, "missing value for --histories"},
        RefusalCase{"MissingSource", {"--histories", "10"}, "missing --source"},
        RefusalCase{"MissingHistories", {"--source", "co60"}, "missing --histories"},
        RefusalCase{"NonNumericHistories", {"--source", "cs137", "--histories", "many"}, "--histories"},
        RefusalCase{"ZeroHistories", {"--source", "cs137", "--histories", "0"}, "at least 1"},
        RefusalCase{"NegativeHistories", {"--source", "cs137", "--histories", "-5"}, "at least 1"},
        RefusalCase{"FractionalHistories", {"--source", "cs137", "--histories", "1.5"}, "whole number"},
        RefusalCase{"HistoriesBeyond64Bits", {"--source", "cs137", "--histories", "1e20"}, "64-bit"},
        RefusalCase{"HistoriesBeyondDoubles", {"--source", "cs137", "--histories", "1e400"}, "64-bit"},
        RefusalCase{
            "HistoriesVanishinglySmall", {"--source", "cs137", "--histories", "1e-400"}, "at least 1"},
        RefusalCase{"NonNumericDistance",
                    {"--source", "cs137", "--histories", "10", "--distance", "far"},
                    "--distance needs a number"},
        RefusalCase{
            "NegativeDistance", {"--source", "cs137", "--histories", "10", "--distance", "-0.5"}, "below 0"},
        RefusalCase{"InfiniteDistance",
                    {"--source", "cs137", "--histories", "10", "--distance", "inf"},
                    "--distance needs a number"},
        RefusalCase{"RadiusTooSmall",
                    {"--source", "cs137", "--histories", "10", "--radius", "0.99"},
                    "between 1 and 4"},
        RefusalCase{"HalfLengthTooLarge",
                    {"--source", "cs137", "--histories", "10", "--half-length", "4.01"},
                    "between 1 and 4"},
        RefusalCase{"NegativeSeed", {"--source", "cs137", "--histories", "10", "--seed", "-1"}, "--seed"},
        RefusalCase{
            "ShardZeroOfTwo", {"--source", "cs137", "--histories", "10", "--shard", "0/2"}, "--shard"},
        RefusalCase{
            "ShardBeyondItsCount", {"--source", "cs137", "--histories", "10", "--shard", "3/2"}, "--shard"},
        RefusalCase{"ShardOfZero", {"--source", "cs137", "--histories", "10", "--shard", "2/0"}, "--shard"},
        RefusalCase{
            "ShardNotNumbers", {"--source", "cs137", "--histories", "10", "--shard", "a/b"}, "--shard"},
        RefusalCase{
            "ShardWithoutCount", {"--source", "cs137", "--histories", "10", "--shard", "2"}, "--shard"},
        RefusalCase{"ShardMissing", {"--source", "cs137", "--histories", "10", "--shard"}, "missing value"},
        RefusalCase{"ZeroThreads", {"--source", "cs137", "--histories", "10", "--threads", "0"}, "--threads"},
        RefusalCase{
            "TooManyThreads", {"--source", "cs137", "--histories", "10", "--threads", "1025"}, "--threads"},
        RefusalCase{
            "WordForThreads", {"--source", "cs137", "--histories", "10", "--threads", "all"}, "--threads"},
        RefusalCase{"RepeatedByOrigin",
                    {"--source", "cs137", "--histories", "10", "--by-origin", "--by-origin"},
                    "more than once"},
        RefusalCase{"SumWithoutFiles", {"--sum"}, "at least one"},
        RefusalCase{"AnalyzeWithoutRegion", {"--analyze"}, "needs a region L-R"},
        RefusalCase{"AnalyzeWithABadRegion", {"--analyze", "950-880", "a.csv"}, "0 <= L <= R <= 4096"},
        RefusalCase{"AnalyzeWithoutFiles", {"--analyze", "880-950"}, "at least one spectrum file"},
        RefusalCase{"AnalyzeFollowedByAnOption", {"--analyze", "880-950", "--seed", "1"}, "at least one"},
        RefusalCase{
            "AnalyzeWithARunOption", {"--analyze", "1-9", "a.csv", "--source", "cs137"}, "takes no --source"},
        RefusalCase{"AnalyzeWithSum", {"--sum", "b.csv", "--analyze", "1-9", "a.csv"}, "takes no --sum"},
        RefusalCase{
            "AnalyzeWithOutput", {"--analyze", "1-9", "a.csv", "--output", "x.csv"}, "takes no --output"},
        RefusalCase{"SumFollowedByAnOption", {"--sum", "--by-origin"}, "at least one"},
        RefusalCase{"SumWithARunOption", {"--sum", "a.csv", "--source", "cs137"}, "takes no --source"},
        RefusalCase{"SumWithShard", {"--shard", "1/2", "--sum", "a.csv"}, "takes no --shard"},
        RefusalCase{"SumWithSeed", {"--sum", "a.spe", "--seed", "1"}, "takes no --seed"},
        RefusalCase{"ShardWithoutSeed",
                    {"--source", "co60", "--histories", "10", "--shard", "2/4"},
                    "--shard needs --seed"},
        RefusalCase{"ByOriginWithTheUnknown",
                    {"--source", "unknown", "--histories", "10", "--by-origin"},
                    "--by-origin is for the known sources"},
        RefusalCase{"ByOriginWithAllSources",
                    {"--source", "all", "--histories", "10", "--by-origin"},
                    "--by-origin is for the known sources"},
        RefusalCase{"ByOriginInASpectrumFile",
                    {"--source", "cs137", "--histories", "10", "--by-origin", "--format", "csv"},
                    "--by-origin adds columns"},
        RefusalCase{"RepeatedOption",
                    {"--source", "cs137", "--source", "co60", "--histories", "10"},
                    "more than once"},
        RefusalCase{
            "UnknownFormat", {"--source", "cs137", "--histories", "10", "--format", "xml"}, "unknown format"},
        RefusalCase{"OutputTwice",
                    {"--source", "cs137", "--histories", "10", "--output", "a.n42", "--output", "b.n42"},
                    "--output is given more than once"},
        RefusalCase{
            "EmptyOutput", {"--source", "cs137", "--histories", "10", "--output", ""}, "--output needs"},
        RefusalCase{
            "MissingOutput", {"--source", "cs137", "--histories", "10", "--output"}, "missing value"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

struct RequestCase {
    const char* Name;
    std::vector<std::string> Arguments;
    SpectrumRequest Request;
};

class Request : public ::testing::TestWithParam<RequestCase> {};

// --help and --version need nothing else and win over anything else on the line, bad input included.
TEST_P(Request, AnswersHelpAndVersionWithoutRunning) {
    const SpectrumOptionsResult r = Parse(GetParam().Arguments);
    EXPECT_EQ(r.Request, GetParam().Request);
    EXPECT_EQ(r.Options.has_value(), GetParam().Request == SpectrumRequest::Run);
    EXPECT_TRUE(r.Error.empty()) << r.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Request,
    ::testing::Values(
        RequestCase{"HelpAlone", {"--help"}, SpectrumRequest::Help},
        RequestCase{"ShortHelp", {"-h"}, SpectrumRequest::Help},
        RequestCase{"HelpAfterBadInput", {"--source", "am241", "--help"}, SpectrumRequest::Help},
        RequestCase{"VersionAlone", {"--version"}, SpectrumRequest::Version},
        RequestCase{"HelpBeforeVersion", {"--version", "--help"}, SpectrumRequest::Help},
        RequestCase{"VersionWithARun",
                    {"--source", "cs137", "--histories", "10", "--version"},
                    SpectrumRequest::Version},
        RequestCase{"PlainRun", {"--source", "cs137", "--histories", "10"}, SpectrumRequest::Run}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.Name); });

TEST(SpectrumHelp, DescribesEveryOptionTheParserAccepts) {
    const std::string help = SpectrumHelpText();
    for (std::string_view option : SpectrumValueOptions) {
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos)
            << option << " has no entry of its own";
        EXPECT_NE(std::string(SpectrumUsage).find(option), std::string::npos)
            << option << " is not in the synopsis";
    }
    const std::string synopses = std::string(SpectrumUsage) + " " + std::string(SpectrumSumUsage) + " " +
                                 std::string(SpectrumInfoUsage) + " " + std::string(SpectrumAnalyzeUsage);
    for (std::string_view option : SpectrumOtherOptions) {
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos)
            << option << " has no entry of its own";
        EXPECT_NE(synopses.find(option), std::string::npos) << option << " is not in a synopsis";
    }
    EXPECT_EQ(help.rfind("Usage: velorin-spectrum ", 0), 0u);
    EXPECT_NE(help.find(std::string(SpectrumAnalyzeUsage)), std::string::npos);
    EXPECT_EQ(help.back(), '\n');
}

} // namespace
