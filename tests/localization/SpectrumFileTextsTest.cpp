// The spectrum-file reader's reasons in both string tables: each reason's number is a key of both
// and a TextId, the English table holds the reader's own English text (which the batch tool
// shows), and the Hungarian one is a text of its own with the same arguments.
#include "localization/Language.h"
#include "platform/MemIniFile.h"
#include "spectrumfile/SpectrumFileMessage.h"
#include "tests/support/GTestQString.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int32_t Hu = 0;
constexpr int32_t En = 1;

class StringTablesOfReasons : public ::testing::Test {
protected:
    void TearDown() override {
        delete LanguageIni;
        LanguageIni = nullptr;
    }
};

std::set<QString> Arguments(const QString& text) {
    std::set<QString> arguments;
    static const QRegularExpression argument(QStringLiteral("%[1-9]"));
    for (auto it = argument.globalMatch(text); it.hasNext();)
        arguments.insert(it.next().captured());
    return arguments;
}

TEST_F(StringTablesOfReasons, EveryReasonHasItsTextInBothLanguages) {
    for (const SpectrumFileReason reason : AllSpectrumFileReasons) {
        const int32_t number = static_cast<int32_t>(reason);
        const auto named =
            std::find(std::begin(AllTextIds), std::end(AllTextIds), static_cast<TextId>(number));
        EXPECT_NE(named, std::end(AllTextIds)) << "S" << number << " has no TextId";
        SelectLanguage(En);
        const QString english = LangStr(number);
        EXPECT_EQ(english, EnglishTemplate(reason)) << "S" << number;
        SelectLanguage(Hu);
        const QString hungarian = LangStr(number);
        EXPECT_NE(hungarian, QStringLiteral("None")) << "S" << number;
        EXPECT_EQ(Arguments(hungarian), Arguments(english))
            << "S" << number << ": " << hungarian.toStdString();
        if (Arguments(english) != std::set<QString>{QStringLiteral("%1")} &&
            english != QLatin1String("'%1': %2")) {
            EXPECT_NE(hungarian, english) << "S" << number << " is not translated";
        }
    }
}

// A reason shown in Hungarian, filled as the analyzer fills it: the same arguments, its words.
TEST_F(StringTablesOfReasons, AReasonReadsInTheChosenLanguage) {
    SelectLanguage(Hu);
    const ::SpectrumFileTexts texts = [](SpectrumFileReason reason) {
        return LangStr(static_cast<int32_t>(reason));
    };
    EXPECT_EQ(
        MessageText(Message(SpectrumFileReason::OpenTakes4096OrMultiple, "merés.chn", "ORTEC CHN", 1024),
                    texts),
        u"merés.chn: ORTEC CHN fájl, 1024 csatornával; megnyitni 4096 csatornás spektrumot vagy 4096 "
        u"valamely "
        u"többszörösének megfelelő csatornaszámút lehet: az „Összehasonlítás spektrummal…” megmutatja"_qs);
    EXPECT_EQ(MessageText(Message(SpectrumFileReason::NoteMeasurementTaken, "N42.42-2006", 1024, "\"M7\"", 7),
                          texts),
              u"N42.42-2006 fájl, 1024 méréssel: az első Foreground osztályú mérés, a(z) \"M7\" (sorszáma 7) "
              u"került "
              u"betöltésre"_qs);
    EXPECT_EQ(MessageText(Message(SpectrumFileReason::ChangedWhileRead), texts),
              u"a fájl megváltozott olvasás közben"_qs);
}

} // namespace
