// The language dialog: its look, the preselected language, OK loading the chosen table and
// Cancel leaving no table behind.
#include "localization/LanguageDlg.h"
#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "platform/MemIniFile.h"
#include "tests/support/ModalDialogGuard.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class LanguageDlgTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;
private slots:
    void init() {
        delete LanguageIni;
        LanguageIni = nullptr;
    }

    void looksAsDesigned() {
        TLanguageDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select language"));
        QCOMPARE(dialog.palette().color(QPalette::Window), DesignColor::MoneyGreen);
        QVERIFY(dialog.autoFillBackground());
        QCOMPARE(dialog.Label1->text(), QStringLiteral("Please select a language ! "));
        QVERIFY(dialog.Label1->font().bold());
        QCOMPARE(dialog.Label1->font().pixelSize(), 16);
        QCOMPARE(dialog.ComboBox1->count(), 2);
        QCOMPARE(dialog.ComboBox1->itemText(0), QStringLiteral("Magyar"));
        QCOMPARE(dialog.ComboBox1->itemText(1), QStringLiteral("English"));
        QCOMPARE(dialog.ComboBox1->currentText(), QStringLiteral("English"));
        QVERIFY(!dialog.ComboBox1->isEditable());
        QCOMPARE(dialog.BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(dialog.BitBtn1->isDefault());
        QVERIFY(!dialog.BitBtn1->icon().isNull());
        QCOMPARE(dialog.BitBtn2->text(), QStringLiteral("Cancel"));
        QVERIFY(!dialog.BitBtn2->icon().isNull());
    }

    void okLoadsTheChosenTable_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text4");
        QTest::newRow("English as preselected") << -1 << 1 << QStringLiteral("Help");
        QTest::newRow("Magyar chosen") << 0 << 0 << QStringLiteral("Súgó");
    }

    void okLoadsTheChosenTable() {
        QFETCH(int, item);
        QFETCH(int, language);
        QFETCH(QString, text4);
        TLanguageDlg dialog;
        if (item >= 0)
            dialog.ComboBox1->setCurrentIndex(item);
        // The dialog runs modally; once it is up, OK is clicked from inside its event loop.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(LanguageIni != nullptr);
        QCOMPARE(LanguageIndex, language);
        QCOMPARE(LangStr(TextId::Help), text4);
    }

    void enterConfirmsWithTheDefaultButton() {
        TLanguageDlg dialog;
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.ComboBox1, Qt::Key_Return); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(LangStr(TextId::LanguageName), QStringLiteral("English"));
    }

    void cancelLeavesNoTable_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Esc key") << true;
    }

    void cancelLeavesNoTable() {
        QFETCH(bool, escape);
        TLanguageDlg dialog;
        dialog.ComboBox1->setCurrentIndex(0);
        QTimer::singleShot(0, &dialog, [&dialog, escape] {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(LanguageIni, nullptr);
        QCOMPARE(LangStr(TextId::LanguageName), QStringLiteral("no file"));
    }
};

QTEST_MAIN(LanguageDlgTest)
#include "LanguageDlgTest.moc"
