// The command line of velorin-spectrum: accepted forms, defaults and every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/SpectrumOptions.h"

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
                      CountCase{"1E9", 1000000000}, CountCase{"1e+3", 1000}, CountCase{"2.5e6", 2500000},
                      CountCase{"0.5e1", 5}, CountCase{"120e-1", 12}, CountCase{"007", 7}, CountCase{"0", 0},
                      CountCase{"18446744073709551615", 18446744073709551615u},
                      CountCase{"1.8446744073709551615e19", 18446744073709551615u},
                      CountCase{"18446744073709551616", std::nullopt}, CountCase{"2e19", std::nullopt},
                      CountCase{"1e99999", std::nullopt}, CountCase{"1.5", std::nullopt},
                      CountCase{"1e-1", std::nullopt}, CountCase{"", std::nullopt},
                      CountCase{"e6", std::nullopt}, CountCase{".5e1", std::nullopt},
                      CountCase{"1e", std::nullopt}, CountCase{"-1", std::nullopt},
                      CountCase{"12abc", std::nullopt}, CountCase{"0x10", std::nullopt}));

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
    EXPECT_EQ(help.rfind("Usage: velorin-spectrum ", 0), 0u);
    EXPECT_EQ(help.back(), '\n');
}

} // namespace
