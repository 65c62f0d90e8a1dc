// Bad input in the gamma-line table's three filters, run by the search button. A filter refuses
// nothing: its text, untrimmed, is looked for as plain text within the field of its column, with
// only the letters A to Z compared without case. Each row is typed into each filter in turn (the
// other two empty) and the grid must list exactly the lines that this rule passes, in list order.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "localization/Language.h"
#include "reference/GammaFilter.h"
#include "reference/Generg.h"
#include "tests/badinput/BadInputTexts.h"

namespace {

// The plain-text rule, written out here on its own: A..Z become a..z, nothing else changes.
QString LowerAsciiOnly(const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

bool PassesPlainText(const QString& field, const QString& filter) {
    return filter.isEmpty() || LowerAsciiOnly(field).contains(LowerAsciiOnly(filter), Qt::CaseSensitive);
}

const QString& FieldOf(const GammaFields& line, int column) {
    return column == 0 ? line.Energy : column == 1 ? line.Intensity : line.Nuclide;
}

} // namespace

class GammaFilterBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SelectLanguage(1); }

    void filterTextsAsPlainText_data() {
        QTest::addColumn<QString>("typed");
        // True where the text cannot occur in the list (plain ASCII, short fields, no tabs):
        // then nothing at all may be listed, whatever the column.
        QTest::addColumn<bool>("neverInTheList");
        QTest::newRow("empty: every line") << QString() << false;
        QTest::newRow("blanks only: fields with a blank") << QStringLiteral("   ") << false;
        QTest::newRow("one blank") << QStringLiteral(" ") << false;
        QTest::newRow("1.5") << QStringLiteral("1.5") << false;
        QTest::newRow("trailing blank") << QStringLiteral("10 ") << false;
        QTest::newRow("leading blank") << QStringLiteral(" 10") << false;
        QTest::newRow("$A") << QStringLiteral("$A") << false;
        QTest::newRow("0x") << QStringLiteral("0x") << false;
        QTest::newRow("x") << QStringLiteral("x") << false;
        QTest::newRow("-0") << QStringLiteral("-0") << false;
        QTest::newRow("+5") << QStringLiteral("+5") << false;
        QTest::newRow("2147483647") << QStringLiteral("2147483647") << false;
        QTest::newRow("2147483648") << QStringLiteral("2147483648") << false;
        QTest::newRow("-2147483649") << QStringLiteral("-2147483649") << false;
        QTest::newRow("1e309") << QStringLiteral("1e309") << false;
        QTest::newRow("nan") << QStringLiteral("nan") << false;
        QTest::newRow("inf") << QStringLiteral("inf") << false;
        QTest::newRow("upper case CS-137") << QStringLiteral("CS-137") << false;
        QTest::newRow("e-0, as in exponents") << QStringLiteral("E-0") << false;
        QTest::newRow("full-width 12") << QStringLiteral("１２") << true;
        QTest::newRow("10,000 nines") << BadInput::Nines() << true;
        QTest::newRow("10,000 letters") << BadInput::Letters() << true;
        QTest::newRow("tab before 10") << BadInput::TabThenTen() << true;
        QTest::newRow("control characters") << BadInput::ControlCharacters() << true;
        QTest::newRow("Hungarian letters") << QStringLiteral("őű") << true;
        QTest::newRow("upper-case Hungarian letters") << QStringLiteral("ŐŰ") << true;
    }

    void filterTextsAsPlainText() {
        QFETCH(QString, typed);
        QFETCH(bool, neverInTheList);
        const GammaLineList& list = BuiltInGammaLines();
        TGamEnergy window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLineEdit* const filters[3] = {window.Edit1, window.Edit2, window.Edit3};
        for (int column = 0; column < 3; ++column) {
            for (int c = 0; c < 3; ++c)
                filters[c]->setText(c == column ? typed : QString());
            QCOMPARE(filters[column]->text(), typed);
            QTest::mouseClick(window.Button2, Qt::LeftButton);

            std::vector<int> expected;
            for (int i = 0; i < list.Count(); ++i)
                if (PassesPlainText(FieldOf(list.Line(i), column), typed))
                    expected.push_back(i);
            qInfo("filter over column %d: %zu lines", column, expected.size());
            if (neverInTheList)
                QVERIFY(expected.empty());
            // The window lists what the pure filter lists, and both follow the rule above.
            GammaFilterTexts texts;
            (column == 0 ? texts.Energy : column == 1 ? texts.Intensity : texts.Nuclide) = typed;
            QCOMPARE(list.Filter(texts), expected);
            QCOMPARE(window.RowCount(), static_cast<int>(expected.size()) + 2);
            QCOMPARE(window.Cells(0, 0), QStringLiteral("E(keV)"));
            for (size_t r = 0; r < expected.size(); ++r) {
                const GammaFields& line = list.Line(expected[r]);
                const int row = static_cast<int>(r) + 1;
                QCOMPARE(window.Cells(0, row), line.Energy);
                QCOMPARE(window.Cells(1, row), line.Intensity);
                QCOMPARE(window.Cells(2, row), line.Nuclide);
            }
            for (int c = 0; c < 3; ++c)
                QVERIFY(window.Cells(c, window.RowCount() - 1).isEmpty());
            QVERIFY(!window.Panel1->isVisible());     // the wait notice is gone after the search
            QCOMPARE(filters[column]->text(), typed); // the filter keeps the text as typed
        }
    }
};

QTEST_MAIN(GammaFilterBadInputTest)
#include "GammaFilterBadInputTest.moc"
