// Qt's own texts follow the chosen language: the message boxes' buttons, the spectrum dialog's
// labels and buttons, and an edit box's context menu read Hungarian in a Hungarian run, and
// Qt's built-in English in an English one, also after Hungarian was chosen before.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "analyzer/SpectrumSaveDialog.h"
#include "localization/Language.h"
#include "platform/MemIniFile.h"
#include "platform/NoUserSettings.h"
#include "platform/Prompt.h"
#include "tests/support/ModalDialogGuard.h"

namespace {

// A button's or label's text as the user reads it: without the shortcut's ampersand and the
// shortcut key after a tab.
QString AsRead(QString text) {
    text = text.section(u'\t', 0, 0);
    return text.remove(u'&');
}

constexpr int Hungarian = 0;
constexpr int English = 1;

} // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

    ModalDialogGuard Guard;

private slots:
    // As the program's start-up does: the file dialog keeps no history in the user's settings.
    void initTestCase() { KeepNoUserSettings(); }

    void cleanup() {
        SelectLanguage(English); // takes Qt's translation away again
        delete LanguageIni;
        LanguageIni = nullptr;
        SetPrompt(nullptr);
    }

    void messageBoxButtons_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("Hungarian") << English << Hungarian << QStringLiteral("Igen") << QStringLiteral("Nem");
        QTest::newRow("English") << English << English << QStringLiteral("Yes") << QStringLiteral("No");
        QTest::newRow("English after Hungarian")
            << Hungarian << English << QStringLiteral("Yes") << QStringLiteral("No");
    }

    // The program's own question box (the prompt in force when no test installed one), as
    // Clear and Exit show it.
    void messageBoxButtons() {
        QFETCH(int, before);
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        SelectLanguage(before);
        SelectLanguage(language);
        QVERIFY(InstalledPrompt() == nullptr);

        QStringList shown;
        WhenModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No));
            shown << AsRead(box->button(QMessageBox::Yes)->text())
                  << AsRead(box->button(QMessageBox::No)->text());
            box->button(QMessageBox::No)->click();
        });
        const PromptAnswer answer =
            ShowMessage(nullptr, LangStr(TextId::ConfirmationTitle), LangStr(TextId::ExitQuestion),
                        PromptButtons::YesNo, PromptIcon::None);
        QCOMPARE(answer, PromptAnswer::No);
        QCOMPARE(shown, (QStringList{yes, no}));
    }

    void spectrumDialog_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("labels");  // look in, file name, files of type
        QTest::addColumn<QStringList>("buttons"); // save, cancel
        QTest::newRow("Hungarian") << Hungarian
                                   << QStringList{QStringLiteral("Keresés itt:"),
                                                  QStringLiteral("Fájl neve:"),
                                                  QStringLiteral("Fájlok típusa:")}
                                   << QStringList{QStringLiteral("Mentés"), QStringLiteral("Mégse")};
        QTest::newRow("English") << English
                                 << QStringList{QStringLiteral("Look in:"), QStringLiteral("File name:"),
                                                QStringLiteral("Files of type:")}
                                 << QStringList{QStringLiteral("Save"), QStringLiteral("Cancel")};
    }

    // The dialog of "Save spectrum…", Qt's own widgets: its labels and its two buttons.
    void spectrumDialog() {
        QFETCH(int, language);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, buttons);
        SelectLanguage(language);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SpectrumSaveDialog dialog(nullptr, folder.path(), QStringLiteral("1.n42"));

        QStringList shownLabels;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label, name);
            shownLabels << AsRead(label->text());
        }
        QCOMPARE(shownLabels, labels);

        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(box);
        QStringList shownButtons;
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole)
                shownButtons.prepend(AsRead(button->text()));
            else if (role == QDialogButtonBox::RejectRole)
                shownButtons.append(AsRead(button->text()));
        }
        QCOMPARE(shownButtons, buttons);
    }

    void editBoxContextMenu_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("items"); // undo, cut, copy, paste, select all
        QTest::newRow("Hungarian") << Hungarian
                                   << QStringList{QStringLiteral("Visszavonás"), QStringLiteral("Kivágás"),
                                                  QStringLiteral("Másolás"), QStringLiteral("Beillesztés"),
                                                  QStringLiteral("Összes kijelölése")};
        QTest::newRow("English") << English
                                 << QStringList{QStringLiteral("Undo"), QStringLiteral("Cut"),
                                                QStringLiteral("Copy"), QStringLiteral("Paste"),
                                                QStringLiteral("Select All")};
    }

    // The menu a right click on any edit box of the program opens.
    void editBoxContextMenu() {
        QFETCH(int, language);
        QFETCH(QStringList, items);
        SelectLanguage(language);
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList shown;
        for (const QAction* action : menu->actions()) {
            const QString text = AsRead(action->text());
            if (items.contains(text))
                shown << text;
        }
        QCOMPARE(shown, items);
    }
};

QTEST_MAIN(QtTextsTest)
#include "QtTextsTest.moc"
