// No shipped text may state the analyzer's channel scale, the channels of the known sources'
// photopeaks or the unknown mixture's lines: finding them is the students' work.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>

#include "tests/docs/CalibrationNumbers.h"
#include "tests/docs/ShippedTexts.h"
#include "tests/support/GTestQString.h"

namespace {

const QString SourceRoot = QStringLiteral(VELORIN_SOURCE_ROOT_DIR);

// Numbers that are the calibration's only by coincidence, each allowed only inside its exact
// passage; an excerpt no longer found fails, so an entry cannot outlive its passage.
struct AllowedPassage {
    const char* File;
    const char* Excerpt;
    const char* Why;
};
const AllowedPassage AllowedPassages[] = {
    {"docs/reliability.md", "| 1002 | Hungarian | 120 | 14,381 | 120.0 |",
     "a monkey run of 120 seconds at 120.0 actions per second"},
    {"docs/reliability.md", "| 1007 | English | 120 |", "a monkey run of 120 seconds"},
};

bool InAllowedPassage(const ShippedText& text, const Leak& leak) {
    for (const AllowedPassage& allowed : AllowedPassages) {
        if (text.Name != QLatin1String(allowed.File))
            continue;
        const QString excerpt = QString::fromUtf8(allowed.Excerpt);
        for (qsizetype at = text.Text.indexOf(excerpt); at >= 0; at = text.Text.indexOf(excerpt, at + 1))
            if (leak.Position >= at && leak.Position + leak.Number.size() <= at + excerpt.size())
                return true;
    }
    return false;
}

QStringList LeakedNumbers(const QString& text) {
    QStringList numbers;
    for (const Leak& leak : FindLeaks(text, CalibrationNumbers()))
        numbers << leak.Number;
    numbers.removeDuplicates();
    return numbers;
}

// ---- The rule: which written numbers give the scale away -----------------------------------

struct LeakCase {
    const char* Name;
    QString Text;
    QStringList Leaked; // the numbers the rule must flag, in the order written
};

class CalibrationLeakRule : public testing::TestWithParam<LeakCase> {};

TEST_P(CalibrationLeakRule, FlagsExactlyTheNumbersThatGiveTheScaleAway) {
    EXPECT_EQ(LeakedNumbers(GetParam().Text), GetParam().Leaked);
}

const LeakCase LeakCases[] = {
    // The scale itself, in every spelling a document might use.
    {"OffsetAndGain", QStringLiteral("offset 120, gain 1200"), {"120", "1200"}},
    {"GainWithDecimals", QStringLiteral("gain = 1200.0 channels/MeV"), {"1200.0"}},
    {"GainWithThousandsComma", QStringLiteral("1,200 channels per MeV"), {"1,200"}},
    {"GainWithThousandsSpace", QStringLiteral("1 200 csatorna/MeV"), {"1 200"}},
    {"GainWithNoBreakSpace", QStringLiteral("1\u00A0200"), {"1\u00A0200"}},
    {"KevPerChannel", QStringLiteral("a = 0.833 keV per channel"), {"0.833"}},
    {"KevPerChannelMoreFigures", QStringLiteral("a = 0.8333 keV"), {"0.8333"}},
    {"KevPerChannelDecimalComma", QStringLiteral("a = 0,8334 keV csatornánként"), {"0,8334"}},
    {"MevPerChannel", QStringLiteral("8.33e-4 MeV per channel"), {"8.33e-4"}},
    {"ChannelsPerKev", QStringLiteral("1.20 channels per keV"), {"1.20"}},
    {"KevPerChannelNearMiss", QStringLiteral("a = 668 / 800.0 = 0.835 keV per channel"), {"0.835"}},
    // Where the known sources' photopeaks lie.
    {"CsPeakPosition", QStringLiteral("Peak position 914.125"), {"914.125"}},
    {"CsPeakChannel", QStringLiteral("X=915"), {"915"}},
    {"CsPeakCentroidBelow", QStringLiteral("centroid 913.9"), {"913.9"}},
    {"CsPeakHungarianComma", QStringLiteral("Csúcs helye 914,1"), {"914,1"}},
    {"CoPeaks", QStringLiteral("peaks at 1524 and 1716.3"), {"1524", "1716.3"}},
    {"ChannelRange", QStringLiteral("channels 1523-1526"), {"1523", "1526"}},
    // The unknown mixture's lines, by energy or by channel.
    {"UnknownLineKev", QStringLiteral("a line at 2754 keV"), {"2754"}},
    {"UnknownLineMev", QStringLiteral("2,167 MeV"), {"2,167"}},
    {"UnknownLineChannel", QStringLiteral("peak at channel 1761"), {"1761"}},
    // Numbers that say nothing of the scale.
    {"TwoFiguresOnly", QStringLiteral("about 0.83 keV, 1.2 x 10^-3"), {}},
    {"SlopeFarEnough", QStringLiteral("0.828 and 0.838 keV per channel, 1190 and 1210 per MeV"), {}},
    {"GainNearMiss", QStringLiteral("1198 channels per MeV"), {"1198"}},
    {"NeighbourNumbers", QStringLiteral("9140 1914 1207 119 121 912 917 1522 1527, 21 831 counts"), {}},
    {"PartOfAnExponent", QStringLiteral("-1.00252054090431e+120"), {}},
    {"PartOfAWord", QStringLiteral("S0120= fs120 li1200 v914"), {}},
    {"NuclideNames", QStringLiteral("Cs-137, Co-60, 662 keV, 1170 and 1330 keV"), {}},
    {"TheHelpsExample", QStringLiteral("600.0 and 1100.0: a = 1.336 keV per channel, b = -139.6 keV"), {}},
};

INSTANTIATE_TEST_SUITE_P(Table, CalibrationLeakRule, testing::ValuesIn(LeakCases),
                         [](const testing::TestParamInfo<LeakCase>& info) {
                             return std::string(info.param.Name);
                         });

// ---- Reading the files as their readers do --------------------------------------------------

TEST(ShippedTextReading, AnRtfNumberSplitByAFormatChangeIsOneNumber) {
    const QString text = ReadableText(QStringLiteral("help.rtf"),
                                      QByteArray(R"({\rtf1\ansi Peak position {\b 914}.125\par})"));
    EXPECT_EQ(LeakedNumbers(text), QStringList{QStringLiteral("914.125")}) << text.toStdString();
}

TEST(ShippedTextReading, AnRtfControlWordIsNoNumber) {
    const QString text =
        ReadableText(QStringLiteral("help.rtf"), QByteArray(R"({\rtf1\ansi\fs120\li1200 text\par})"));
    EXPECT_EQ(LeakedNumbers(text), QStringList{}) << text.toStdString();
}

TEST(ShippedTextReading, AManualPageNumberInBoldIsANumber) {
    const QString text = ReadableText(QStringLiteral("page.1"), QByteArray(R"(gain \fB1200\fR and \-120)"));
    EXPECT_EQ(LeakedNumbers(text), (QStringList{QStringLiteral("1200"), QStringLiteral("120")}))
        << text.toStdString();
}

// ---- The shipped texts themselves ---------------------------------------------------------

TEST(ShippedTexts, CoverEveryDocumentThatGoesOut) {
    QStringList names;
    for (const ShippedText& text : ShippedTexts(SourceRoot)) {
        names << text.Name;
        EXPECT_FALSE(text.Text.trimmed().isEmpty()) << text.Name.toStdString() << " reads as empty";
    }
    for (const char* expected :
         {"README.md", "docs/model.md", "docs/performance.md", "docs/reliability.md", "docs/packaging.md",
          "reference/help/help-en.rtf", "reference/help/help-hu.rtf", "packaging/velorin.1",
          "packaging/velorin-spectrum.1", "packaging/hu.velorin.Velorin.desktop",
          "packaging/hu.velorin.Velorin.metainfo.xml.in", "packaging/copyright", "packaging/changelog.in",
          "packaging/CMakeLists.txt", "localization/strings/hu.ini", "localization/strings/en.ini",
          "velorin-spectrum --help"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected << " is not checked";
    EXPECT_FALSE(names.contains(QStringLiteral("docs/co60-origins.png")));
}

TEST(ShippedTexts, EveryAllowedPassageIsStillThere) {
    const std::vector<ShippedText> texts = ShippedTexts(SourceRoot);
    for (const AllowedPassage& allowed : AllowedPassages) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const ShippedText& text) {
            return text.Name == QLatin1String(allowed.File) &&
                   text.Text.contains(QString::fromUtf8(allowed.Excerpt));
        });
        EXPECT_NE(found, texts.end()) << allowed.File << " no longer holds \"" << allowed.Excerpt << "\" ("
                                      << allowed.Why << "): take the entry out";
    }
}

TEST(ShippedTexts, AnAllowedPassageAllowsNothingAroundIt) {
    const ShippedText text{QStringLiteral("docs/reliability.md"),
                           QStringLiteral("| 1007 | English | 120 | 13,347 |\ngain 1200, offset 120")};
    QStringList flagged;
    for (const Leak& leak : FindLeaks(text.Text, CalibrationNumbers()))
        if (!InAllowedPassage(text, leak))
            flagged << leak.Number;
    EXPECT_EQ(flagged, (QStringList{QStringLiteral("1200"), QStringLiteral("120")}));
}

TEST(ShippedTexts, TheHelpDocumentsAreReadAsTheHelpWindowShowsThem) {
    for (const ShippedText& text : ShippedTexts(SourceRoot)) {
        if (!text.Name.endsWith(QStringLiteral(".rtf")))
            continue;
        EXPECT_FALSE(text.Text.contains(QStringLiteral("\\par"))) << text.Name.toStdString();
        EXPECT_TRUE(text.Text.contains(QStringLiteral("Velorin"))) << text.Name.toStdString();
    }
}

TEST(ShippedTexts, StateNoCalibrationNumber) {
    const std::vector<ForbiddenNumber> forbidden = CalibrationNumbers();
    for (const ShippedText& text : ShippedTexts(SourceRoot)) {
        for (const Leak& leak : FindLeaks(text.Text, forbidden)) {
            if (InAllowedPassage(text, leak))
                continue;
            const qsizetype lineStart = text.Text.lastIndexOf(u'\n', leak.Position) + 1;
            const qsizetype lineEnd = text.Text.indexOf(u'\n', leak.Position);
            const int line = int(text.Text.left(leak.Position).count(u'\n')) + 1;
            ADD_FAILURE() << text.Name.toStdString() << ":" << line << ": \"" << leak.Number.toStdString()
                          << "\" gives away " << leak.What.toStdString() << ": "
                          << text.Text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart).toStdString();
        }
    }
}

} // namespace
