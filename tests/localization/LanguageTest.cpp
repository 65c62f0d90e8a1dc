// Look-ups by number in the two built-in string tables, and the shape of the tables themselves.
#include "localization/Language.h"
#include "platform/MemIniFile.h"
#include "tests/support/GTestQString.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

namespace {

// Every test starts and ends without a chosen language, as the program does before the dialog.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() {
        delete LanguageIni;
        LanguageIni = nullptr;
    }
};

struct LookupCase {
    const char* Name;
    int32_t Language;
    int32_t Number;
    QString Expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.Name;
}

class LangStrTable : public LanguageTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LangStrTable, ReturnsTheTextOfTheNumber) {
    const LookupCase& c = GetParam();
    SelectLanguage(c.Language);
    EXPECT_EQ(LanguageIndex, c.Language);
    EXPECT_EQ(LangStr(c.Number), c.Expected);
}

constexpr int32_t Hu = 0;
constexpr int32_t En = 1;

INSTANTIATE_TEST_SUITE_P(
    Numbers, LangStrTable,
    ::testing::Values(
        LookupCase{"hu_0_own_name", Hu, 0, "Magyar"}, LookupCase{"en_0_own_name", En, 0, "English"},
        LookupCase{"hu_36_whole_caption", Hu, 36, u"Detektor homlokfelületének távolsága a forrástól"_qs},
        LookupCase{"en_36", En, 36, "Distance of detector from the source:"},
        LookupCase{"hu_6_question", Hu, 6, u"Biztosan törölni akarja az egész spektrumot?"_qs},
        LookupCase{"en_6_question", En, 6, "Are you sure to erase the whole spectrum?"},
        LookupCase{"hu_8_without_hint", Hu, 8, u"Minden fontos adat, kép stb. el van mentve?"_qs},
        LookupCase{"en_8_with_hint", En, 8, "Every important data has been saved? (Y/N)"},
        LookupCase{"hu_9_title", Hu, 9, u"*** MEGERŐSÍTÉS ***"_qs},
        LookupCase{"en_7_title", En, 7, "*** ERROR ! ***"},
        LookupCase{"hu_22_title", Hu, 22, u"*** INFORMÁCIÓ ***"_qs},
        LookupCase{"hu_38_with_semicolon", Hu, 38, u"Gamma energiák;"_qs},
        LookupCase{"en_51_show_the_detector", En, 51, "Show the Detector"},
        LookupCase{"hu_217", Hu, 217, u"Átmérő (cm)"_qs},
        LookupCase{"hu_254_after_number", Hu, 254, u".jpg kimentésre került"_qs},
        LookupCase{"en_404_version", En, 404, "----------------(2013)--------------"},
        LookupCase{"hu_11_no_key", Hu, 11, "None"}, LookupCase{"en_11_no_key", En, 11, "None"},
        LookupCase{"hu_40_empty", Hu, 40, ""}, LookupCase{"en_40_empty", En, 40, ""},
        LookupCase{"en_408_empty", En, 408, ""}, LookupCase{"en_9999_no_key", En, 9999, "None"},
        // Keys are formed from number + 10000 without its first digit, so 10000 reads S0000
        // and -1 asks for "S999", which no table holds.
        LookupCase{"en_10000_wraps_to_S0000", En, 10000, "English"},
        LookupCase{"en_minus_1", En, -1, "None"}));

TEST_F(LanguageTest, NoFileBeforeALanguageIsChosen) {
    EXPECT_EQ(LangStr(0), "no file");
    EXPECT_EQ(QString::fromUtf16(LangStrZ(11)), "no file");
}

TEST_F(LanguageTest, ChoosingAgainReplacesTheTable) {
    SelectLanguage(Hu);
    EXPECT_EQ(LangStr(204), u"Törlés"_qs);
    SelectLanguage(En);
    EXPECT_EQ(LanguageIndex, En);
    EXPECT_EQ(LangStr(204), "Clear");
}

TEST_F(LanguageTest, TwoLangStrZCallsShareOneBuffer) {
    SelectLanguage(En);
    const char16_t* first = LangStrZ(7);
    EXPECT_EQ(QString::fromUtf16(first), "*** ERROR ! ***");
    const char16_t* second = LangStrZ(55);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, LangStrBuffer);
    EXPECT_EQ(QString::fromUtf16(first), "The source is too close to the Detector!");
}

TEST_F(LanguageTest, LangStrZCutsALongTextAt1024Characters) {
    auto ini = std::make_unique<MemIniFile>();
    const QString longText = QString(1500, u'ő');
    ini->SetStrings({"[General]", "S0001=" + longText, "S0002=" + QString(1024, u'a')});
    LanguageIni = ini.release();

    EXPECT_EQ(LangStr(1), longText) << "LangStr itself keeps the whole text";
    const QString cut = QString::fromUtf16(LangStrZ(1));
    EXPECT_EQ(cut, longText.left(1024));
    EXPECT_EQ(LangStrBuffer[1024], u'\0');
    EXPECT_EQ(QString::fromUtf16(LangStrZ(2)), QString(1024, u'a')) << "exactly 1024 fits whole";
    EXPECT_EQ(QString::fromUtf16(LangStrZ(40)), "None");
}

TEST_F(LanguageTest, LangStrZNeverSplitsASurrogatePair) {
    auto ini = std::make_unique<MemIniFile>();
    // U+1F600 takes two UTF-16 units, the 1024th and 1025th.
    ini->SetStrings({"[General]", "S0001=" + QString(1023, u'a') + QString::fromUcs4(U"\U0001F600")});
    LanguageIni = ini.release();
    EXPECT_EQ(QString::fromUtf16(LangStrZ(1)), QString(1023, u'a'));
}

// The keys both tables must hold: S0000 to S0408 with gaps, and the texts added since.
// clang-format off
constexpr std::array<int, 252> TableKeys{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 54, 55, 59, 60, 61, 62, 200, 201,
    202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220,
    221, 222, 223, 224, 254, 255, 256, 257, 401, 402, 403, 404, 405, 406, 407, 408, 500, 501, 502,
    503, 504, 505, 506, 507, 508, 520, 521, 522, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532,
    533, 534, 535, 536, 537, 540, 541, 542, 543, 544, 550, 560, 561, 562, 563, 564, 565, 566, 567,
    568, 569, 570, 571, 572, 573, 574, 575, 580, 581, 582, 583, 584, 585, 586, 587, 590, 600, 601,
    602, 603, 604, 605, 606, 610, 611, 612, 613, 614, 615, 616, 617, 618, 619, 620, 621, 622, 623,
    630, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 645, 646, 647, 648,
    649, 650, 651, 660, 661, 662, 663, 664, 665, 666, 667, 670, 671, 672, 673, 674, 675, 676, 677,
    678, 679, 690, 691, 692, 693, 694, 695, 696, 700, 701, 702, 703, 704, 705, 706, 707, 708, 709,
    720, 721, 722, 723, 724, 725, 740, 741, 742, 743, 744, 760, 761, 780, 781, 782, 783, 784, 785,
    786, 787, 788, 789, 790, 791, 792, 793, 800, 801, 820, 821, 822};

// The texts whose key is in the table but that are empty in both languages.
constexpr std::array<int, 16> EmptyKeys{3, 33, 40, 41, 44, 45, 46, 47, 54, 59, 201, 202, 402, 405, 406, 408};
// clang-format on

QStringList TableLines(const char* resource) {
    QFile file(QString(":/localization/") + resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

class StringTableFile : public ::testing::TestWithParam<const char*> {};

TEST_P(StringTableFile, HoldsEveryKeyOnceInAscendingOrder) {
    const QStringList lines = TableLines(GetParam());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "[General]");
    ASSERT_EQ(lines.size(), 1 + qsizetype(TableKeys.size()));
    static const QRegularExpression keyLine(QStringLiteral("^S(\\d{4})=(.*)$"));
    for (size_t i = 0; i < TableKeys.size(); ++i) {
        const QString& line = lines[qsizetype(i) + 1];
        const auto match = keyLine.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1).toInt(), TableKeys[i]) << line.toStdString();
        const QString text = match.captured(2);
        EXPECT_EQ(text, text.trimmed()) << "no text begins or ends with white space: " << line.toStdString();
        const bool shouldBeEmpty =
            std::find(EmptyKeys.begin(), EmptyKeys.end(), TableKeys[i]) != EmptyKeys.end();
        EXPECT_EQ(text.isEmpty(), shouldBeEmpty) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StringTableFile, ::testing::Values("hu.ini", "en.ini"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

TEST_F(LanguageTest, BothTablesAnswerTheSameNumbers) {
    // Every number from 0 to 9999 is either a key in both languages or "None" in both.
    std::array<QStringList, 2> texts;
    for (int32_t language : {Hu, En}) {
        SelectLanguage(language);
        for (int32_t number = 0; number <= 9999; ++number)
            texts[size_t(language)] << LangStr(number);
    }
    int keys = 0;
    for (int number = 0; number <= 9999; ++number) {
        const bool huMissing = texts[0][number] == "None";
        EXPECT_EQ(huMissing, texts[1][number] == "None") << "number " << number;
        keys += huMissing ? 0 : 1;
    }
    EXPECT_EQ(keys, int(TableKeys.size()));
}

TEST_F(LanguageTest, EveryNamedTextIsAKeyOfBothTables) {
    std::set<int32_t> numbers;
    for (const TextId text : AllTextIds)
        EXPECT_TRUE(numbers.insert(static_cast<int32_t>(text)).second)
            << "two names for S" << static_cast<int32_t>(text);
    for (int32_t language : {Hu, En}) {
        SelectLanguage(language);
        for (const TextId text : AllTextIds)
            EXPECT_NE(LangStr(text), "None")
                << "S" << static_cast<int32_t>(text) << " in language " << language;
    }
    EXPECT_EQ(LangStr(TextId::Stop), LangStr(219));
}

TEST_F(LanguageTest, CreditLineIsWrittenInBothLanguages) {
    SelectLanguage(Hu);
    const QString hungarian = LangStr(407);
    SelectLanguage(En);
    const QString english = LangStr(407);
    EXPECT_FALSE(hungarian.isEmpty());
    EXPECT_FALSE(english.isEmpty());
    EXPECT_NE(hungarian, english);
}

} // namespace
