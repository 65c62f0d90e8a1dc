// The fit's texts: chi^2 over its degrees of freedom, and the reasons a fit is refused, in the
// English the batch tool prints and in both string tables.
#include <gtest/gtest.h>

#include <QSet>
#include <limits>
#include <string>

#include "analyzer/FitRefusalText.h"
#include "localization/Language.h"
#include "platform/MemIniFile.h"
#include "statistics/FitFigureText.h"

namespace {

struct ChiSquareCase {
    const char* Name;
    double ChiSquare;
    int32_t Degrees;
    const char* Text;
};

class ChiSquareTextTest : public testing::TestWithParam<ChiSquareCase> {};

TEST_P(ChiSquareTextTest, OneDecimalOverTheDegrees) {
    EXPECT_EQ(FormatChiSquareOverDegrees(GetParam().ChiSquare, GetParam().Degrees).toStdString(),
              std::string(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChiSquareTextTest,
    testing::Values(ChiSquareCase{"Plain", 14.2, 13, "14.2/13"},
                    ChiSquareCase{"RoundsToOneDecimal", 14.24999, 13, "14.2/13"},
                    ChiSquareCase{"RoundsUp", 195.96, 195, "196.0/195"},
                    ChiSquareCase{"Zero", 0.0, 2, "0.0/2"},
                    ChiSquareCase{"NoDegreeOfFreedom", 3.0, 0, "\u2014"},
                    ChiSquareCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 13, "\u2014"},
                    ChiSquareCase{"Infinite", std::numeric_limits<double>::infinity(), 13, "\u2014"}),
    [](const testing::TestParamInfo<ChiSquareCase>& info) { return std::string(info.param.Name); });

TEST(ChiSquareTextTest, TheLineCarriesItsName) {
    EXPECT_EQ(FormatChiSquareLine(14.2, 13).toStdString(), "\u03C7\u00B2/ndf = 14.2/13");
}

class FitRefusalTextTest : public testing::Test {
protected:
    void TearDown() override {
        delete LanguageIni;
        LanguageIni = nullptr;
    }
};

TEST_F(FitRefusalTextTest, EveryReasonHasItsOwnTextInBothTablesAndTheEnglishIsTheTools) {
    QSet<int32_t> numbers;
    QSet<QString> english, hungarian;
    for (const FitRefusal refusal : AllFitRefusals) {
        const int32_t number = static_cast<int32_t>(FitRefusalTextId(refusal));
        EXPECT_FALSE(numbers.contains(number)) << number;
        numbers.insert(number);
        SelectLanguage(1);
        const QString inEnglish = LangStr(FitRefusalTextId(refusal));
        EXPECT_EQ(inEnglish.toStdString(), std::string(FitRefusalEnglish(refusal)));
        english.insert(inEnglish);
        SelectLanguage(0);
        const QString inHungarian = LangStr(FitRefusalTextId(refusal));
        EXPECT_NE(inHungarian, QStringLiteral("None"));
        EXPECT_NE(inHungarian, inEnglish);
        hungarian.insert(inHungarian);
    }
    EXPECT_EQ(english.size(), qsizetype(AllFitRefusals.size()));
    EXPECT_EQ(hungarian.size(), qsizetype(AllFitRefusals.size()));
}

} // namespace
