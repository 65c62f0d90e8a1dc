// The gamma-line table window: its grid, the filters typed into it, the wait notice and Hide.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "localization/Language.h"
#include "reference/GammaFilter.h"
#include "reference/GammaTableModel.h"
#include "reference/Generg.h"

class GammaWindowTest : public QObject {
    Q_OBJECT

private:
    // Types the three filters as a user would and presses the search button.
    static void Search(TGamEnergy& window, const QString& energy, const QString& intensity,
                       const QString& nuclide) {
        QLineEdit* edits[3] = {window.Edit1, window.Edit2, window.Edit3};
        const QString texts[3] = {energy, intensity, nuclide};
        for (int c = 0; c < 3; ++c) {
            edits[c]->clear();
            QTest::keyClicks(edits[c], texts[c]);
        }
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    }

private slots:
    void initTestCase() { SelectLanguage(1); }

    void wholeListBeforeAnySearch() {
        TGamEnergy window;
        const GammaLineList& list = BuiltInGammaLines();
        QCOMPARE(window.RowCount(), list.Count() + 2); // header, every line, one empty row
        QCOMPARE(window.Cells(0, 0), QStringLiteral("E(keV)"));
        QCOMPARE(window.Cells(1, 0), QStringLiteral("Intensity"));
        QCOMPARE(window.Cells(2, 0), QStringLiteral("Nuclide"));
        QCOMPARE(window.Cells(0, 1), list.Line(0).Energy);
        QCOMPARE(window.Cells(2, list.Count()), list.Line(list.Count() - 1).Nuclide);
        for (int c = 0; c < 3; ++c)
            QVERIFY(window.Cells(c, window.RowCount() - 1).isEmpty());
        // What the view shows is what the rows say.
        QCOMPARE(window.StringGrid1->model()->headerData(2, Qt::Horizontal).toString(), window.Cells(2, 0));
        QCOMPARE(window.StringGrid1->model()->index(0, 1).data().toString(), window.Cells(1, 1));
    }

    void windowLook() {
        TGamEnergy window;
        QCOMPARE(window.size(), QSize(577, 660));
        QCOMPARE(window.windowTitle(), QStringLiteral("Gamma-energies"));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(window.windowFlags() & Qt::CustomizeWindowHint);
        QCOMPARE(window.StringGrid1->columnWidth(0), 100);
        QCOMPARE(window.StringGrid1->columnWidth(1), 100);
        QCOMPARE(window.StringGrid1->columnWidth(2), 200);
        QCOMPARE(window.Button1->text(), QStringLiteral("Hide"));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 128, 128));
        // Each filter stands over its own column.
        const int gridX = window.StringGrid1->x() + window.StringGrid1->frameWidth();
        QCOMPARE(window.Edit1->x(), gridX);
        QCOMPARE(window.Edit2->x(), gridX + 100);
        QCOMPARE(window.Edit3->x(), gridX + 200);
    }

    void clickSelectsWholeRowAndNeverEdits() {
        TGamEnergy window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* grid = window.StringGrid1;
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid->selectionModel()->selectedRows().first().row(), 2);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 3);
        QVERIFY(grid->viewport()->findChildren<QLineEdit*>().isEmpty()); // no cell editor opened
        QCOMPARE(window.Cells(1, 3), BuiltInGammaLines().Line(2).Intensity);
    }

    void filterTypedIntoEachColumn_data() {
        QTest::addColumn<QString>("energy");
        QTest::addColumn<QString>("intensity");
        QTest::addColumn<QString>("nuclide");
        QTest::addColumn<int>("column");      // the column the filter applies to
        QTest::addColumn<QString>("inField"); // what every listed field of that column contains
        QTest::newRow("energy 661") << "661"
                                    << ""
                                    << "" << 0 << "661";
        QTest::newRow("intensity 99.9") << ""
                                        << "99.9"
                                        << "" << 1 << "99.9";
        QTest::newRow("nuclide co-60 lower case") << ""
                                                  << ""
                                                  << "co-60" << 2 << "Co-60";
    }

    void filterTypedIntoEachColumn() {
        QFETCH(QString, energy);
        QFETCH(QString, intensity);
        QFETCH(QString, nuclide);
        QFETCH(int, column);
        QFETCH(QString, inField);
        TGamEnergy window;
        window.show();
        Search(window, energy, intensity, nuclide);
        const std::vector<int> expected = BuiltInGammaLines().Filter({energy, intensity, nuclide});
        QVERIFY(!expected.empty());
        QCOMPARE(window.RowCount(), static_cast<int>(expected.size()) + 2);
        for (int row = 1; row <= static_cast<int>(expected.size()); ++row)
            QVERIFY2(window.Cells(column, row).contains(inField), qPrintable(window.Cells(column, row)));
        for (int c = 0; c < 3; ++c)
            QVERIFY(window.Cells(c, window.RowCount() - 1).isEmpty());
        QCOMPARE(window.Cells(0, 0), QStringLiteral("E(keV)"));
    }

    void noMatchLeavesHeaderAndEmptyRow() {
        TGamEnergy window;
        Search(window, "", "", "no such nuclide");
        QCOMPARE(window.RowCount(), 2);
        QCOMPARE(window.Cells(2, 0), QStringLiteral("Nuclide"));
        QVERIFY(window.Cells(2, 1).isEmpty());
        // Emptying the filters brings the whole list back.
        Search(window, "", "", "");
        QCOMPARE(window.RowCount(), BuiltInGammaLines().Count() + 2);
    }

    void waitNoticeShownDuringSearchOnly() {
        TGamEnergy window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.Panel1->isVisible());
        QCOMPARE(window.Panel1->text(), QStringLiteral("Wait, processing..."));
        // The notice must already be up when the passing lines go into the grid.
        QList<bool> visibleAtFill;
        connect(window.GridModel, &QAbstractItemModel::modelReset, &window,
                [&] { visibleAtFill << window.Panel1->isVisible(); });
        Search(window, "1173", "", "");
        QCOMPARE(visibleAtFill.size(), 2); // emptied first, then filled
        QCOMPARE(visibleAtFill.last(), true);
        QVERIFY(!window.Panel1->isVisible());
    }

    void hideKeepsFiltersAndRows() {
        TGamEnergy window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Search(window, "", "", "cs-137");
        const int rows = window.RowCount();
        const QString firstEnergy = window.Cells(0, 1);
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        window.show();
        QCOMPARE(window.Edit3->text(), QStringLiteral("cs-137"));
        QCOMPARE(window.RowCount(), rows);
        QCOMPARE(window.Cells(0, 1), firstEnergy);
        QVERIFY(window.Cells(2, 1).startsWith(QStringLiteral("Cs-137")));
    }

    void enterInAFilterSearches() {
        TGamEnergy window;
        window.show();
        QTest::keyClicks(window.Edit3, "co-60");
        QTest::keyClick(window.Edit3, Qt::Key_Return);
        QCOMPARE(window.RowCount(),
                 static_cast<int>(BuiltInGammaLines().Filter({"", "", "co-60"}).size()) + 2);
    }

    void textsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("notice");
        QTest::newRow("Hungarian") << 0 << QString::fromUtf8("Keresés")
                                   << QString::fromUtf8("Várjon, a keresés folyik...");
        QTest::newRow("English") << 1 << "Select"
                                 << "Wait, processing...";
    }

    void textsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, search);
        QFETCH(QString, notice);
        SelectLanguage(language);
        TGamEnergy window;
        QCOMPARE(window.Button2->text(), search);
        QCOMPARE(window.Panel1->text(), notice);
        QCOMPARE(window.windowTitle(), QStringLiteral("Gamma-energies"));
        QCOMPARE(window.Button1->text(), QStringLiteral("Hide"));
        SelectLanguage(1);
    }
};

QTEST_MAIN(GammaWindowTest)
#include "GammaWindowTest.moc"
