// The gamma-line list's splitting and filtering, on small fixtures and on the built-in list.
#include <gtest/gtest.h>

#include <QStringList>

#include "reference/GammaFilter.h"

namespace {

struct SplitCase {
    const char* Name;
    QString Line;
    GammaFields Expected;
};

class SplitGammaLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitGammaLineTest, FieldsAsTheyStand) {
    const SplitCase& c = GetParam();
    const GammaFields fields = SplitGammaLine(c.Line);
    EXPECT_EQ(fields.Energy, c.Expected.Energy);
    EXPECT_EQ(fields.Intensity, c.Expected.Intensity);
    EXPECT_EQ(fields.Nuclide, c.Expected.Nuclide);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitGammaLineTest,
    ::testing::Values(SplitCase{"TelltaleLine",
                                "661.657( 3)\t85.1\tCs-137 (B- 30.08 Y)",
                                {"661.657( 3)", "85.1", "Cs-137 (B- 30.08 Y)"}},
                      SplitCase{"BlanksKept", " 10\t 2 \tX ", {" 10", " 2 ", "X "}},
                      SplitCase{"ThirdTabStaysInLastField", "1\t2\t3\t4", {"1", "2", "3\t4"}},
                      SplitCase{"OneTab", "1\t2", {"1", "2", ""}},
                      SplitCase{"NoTab", "E only", {"E only", "", ""}}, SplitCase{"Empty", "", {"", "", ""}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.Name); });

TEST(FoldAsciiLetters, OnlyAToZAreFolded) {
    EXPECT_EQ(FoldAsciiLetters("Co-60 (B- 5.27 Y)"), "co-60 (b- 5.27 y)");
    // Letters outside A..Z keep their case: the match is not a Unicode case-insensitive one.
    EXPECT_EQ(FoldAsciiLetters(QString::fromUtf8("ŐÉ@[Z")), QString::fromUtf8("ŐÉ@[z"));
}

// A small list whose lines show each rule of the filter.
const GammaLineList& Fixture() {
    static const GammaLineList list = GammaLineList::FromText(
        "E(keV)\tIntensity\tNuclide\n"
        "38.661( 2)\t0.01044\tPu-239 (A 24110 Y)\n"
        "661.657( 3)\t85.1\tCs-137 (B- 30.08 Y)\n"
        "1173.228( 3)\t99.85\tCo-60 (B- 5.27124 Y)\n"
        "1200.5(15)\t3.000e-06\tXx-1 (EC 1.0 D)\n"
        "1332.492( 4)\t99.98\tCo-60 (B- 5.27124 Y)\n"
        "1600(AP)\t1.5\t\xc5\x90x-2 (IT 2.0 H)\n"); // starts with the letter O double acute
    return list;
}

struct FilterCase {
    const char* Name;
    GammaFilterTexts Filters;
    std::vector<int> Expected; // indices into Fixture(), in list order
};

class FilterFixtureTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterFixtureTest, ListsPassingLinesInOrder) {
    EXPECT_EQ(Fixture().Filter(GetParam().Filters), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterFixtureTest,
    ::testing::Values(FilterCase{"AllEmpty", {}, {0, 1, 2, 3, 4, 5}},
                      FilterCase{"TextNotValue", {"661", "", ""}, {0, 1}},
                      FilterCase{"UpperCaseFilter", {"", "", "CO-60"}, {2, 4}},
                      FilterCase{"LowerCaseFilter", {"", "", "co-60"}, {2, 4}},
                      FilterCase{"CaseFoldedInBothTexts", {"", "", "cO-60 (b-"}, {2, 4}},
                      FilterCase{"MarkFoldsToo", {"(ap)", "", ""}, {5}},
                      FilterCase{"BlankIsNotEmpty", {" ", "", ""}, {0, 1, 2, 4}},
                      FilterCase{"UntrimmedFilterMustMatchItsBlanks", {"661 ", "", ""}, {}},
                      FilterCase{"TwoFilters", {"", "99.9", "co-60"}, {4}},
                      FilterCase{"ThreeFilters", {"1", "e-06", "xx"}, {3}},
                      FilterCase{"HeaderIsNoCandidate", {"", "Intensity", ""}, {}},
                      FilterCase{"NonAsciiLetterKeepsItsCase", {"", "", "\xc5\x91x"}, {}},
                      FilterCase{"NonAsciiLetterExact", {"", "", "\xc5\x90x"}, {5}},
                      FilterCase{"NoMatch", {"", "", "zzz"}, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.Name); });

TEST(GammaLineList, HeaderAndFinalLineEnd) {
    const GammaLineList list = GammaLineList::FromText("E(keV)\tIntensity\tNuclide\r\n1\t2\t3\r\n");
    EXPECT_EQ(list.Header().Energy, "E(keV)");
    EXPECT_EQ(list.Header().Nuclide, "Nuclide");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Line(0).Nuclide, "3");
}

// ---- the built-in list ------------------------------------------------------------------------

// The data lines of the built-in text, counted here without the list class.
QStringList BuiltInDataLines() {
    QStringList lines = BuiltInGammaLinesText().split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

TEST(BuiltInGammaLines, EveryLineOnceWhenAllFiltersAreEmpty) {
    const QStringList raw = BuiltInDataLines();
    const GammaLineList& list = BuiltInGammaLines();
    ASSERT_GT(raw.size(), 1000); // the resource is there, not an empty text
    EXPECT_EQ(list.Header().Energy, "E(keV)");
    EXPECT_EQ(list.Header().Intensity, "Intensity");
    const std::vector<int> all = list.Filter({});
    ASSERT_EQ(all.size(), static_cast<size_t>(raw.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i], static_cast<int>(i));
        const GammaFields& f = list.Line(all[i]);
        ASSERT_EQ(f.Energy + '\t' + f.Intensity + '\t' + f.Nuclide, raw[static_cast<qsizetype>(i)]);
    }
}

TEST(BuiltInGammaLines, EveryLineHasThreeNonEmptyFields) {
    const GammaLineList& list = BuiltInGammaLines();
    for (int i = 0; i < list.Count(); ++i) {
        const GammaFields& f = list.Line(i);
        ASSERT_FALSE(f.Energy.isEmpty() || f.Intensity.isEmpty() || f.Nuclide.isEmpty()) << i;
        ASSERT_FALSE(f.Nuclide.contains(u'\t')) << i;
    }
}

std::vector<GammaFields> Listed(const GammaFilterTexts& filters) {
    std::vector<GammaFields> rows;
    for (int i : BuiltInGammaLines().Filter(filters))
        rows.push_back(BuiltInGammaLines().Line(i));
    return rows;
}

TEST(BuiltInGammaLines, Energy661MatchesWithinLongerNumbers) {
    const std::vector<GammaFields> rows = Listed({"661", "", ""});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Energy, "38.661( 2)"); // 661 among the decimals
    EXPECT_EQ(rows[1].Energy, "661.657( 3)");
    EXPECT_EQ(rows[1].Nuclide, "Cs-137 (B- 30.08 Y)");
    EXPECT_EQ(rows[2].Energy, "661.9( 3)");
}

TEST(BuiltInGammaLines, LowerCaseCo60ListsTheFourCo60Lines) {
    const std::vector<GammaFields> rows = Listed({"", "", "co-60"});
    ASSERT_EQ(rows.size(), 4u);
    for (const GammaFields& f : rows)
        EXPECT_EQ(f.Nuclide, "Co-60 (B- 5.27124 Y)");
    EXPECT_EQ(rows[2].Energy, "1173.228( 3)");
    EXPECT_EQ(rows[3].Energy, "1332.492( 4)");
}

TEST(BuiltInGammaLines, BlanksOnlyFilterPassesFieldsWithABlank) {
    const std::vector<GammaFields> rows = Listed({" ", "", ""});
    qsizetype withBlank = 0;
    for (const QString& line : BuiltInDataLines())
        withBlank += line.section(u'\t', 0, 0).contains(u' ') ? 1 : 0;
    ASSERT_GT(withBlank, 0);
    EXPECT_EQ(static_cast<qsizetype>(rows.size()), withBlank);
    for (const GammaFields& f : rows)
        ASSERT_TRUE(f.Energy.contains(u' '));
}

TEST(BuiltInGammaLines, TwoFiltersAtOnceAndNoMatch) {
    const std::vector<GammaFields> rows = Listed({"66", "", "cs-137"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Intensity, "85.1");
    EXPECT_TRUE(Listed({"661", "", "co-60"}).empty());
    EXPECT_TRUE(Listed({"", "", "no such nuclide"}).empty());
}

} // namespace
