// The spectrum dialog leaves nothing behind in the user's configuration folder. Qt's file dialog
// keeps its history, last folder and view in the user's settings when it closes; the program keeps
// no state between runs, so its start-up sends those settings where no file can be made.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include "analyzer/SpectrumSaveDialog.h"
#include "localization/Language.h"
#include "platform/NoUserSettings.h"

namespace {

// The home and configuration folders of this test, set before Qt looks them up.
QTemporaryDir* Home = nullptr;

QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    return files;
}

} // namespace

class SpectrumDialogSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SelectLanguage(1);
        KeepNoUserSettings();
    }

    void closingTheDialogWritesNoSettings_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled") << false;
        QTest::newRow("saved") << true;
    }

    void closingTheDialogWritesNoSettings() {
        QFETCH(bool, saved);
        const QString spectra = Home->filePath(QStringLiteral("program/Spectra"));
        QVERIFY(QDir().mkpath(spectra));
        {
            SpectrumSaveDialog dialog(nullptr, spectra, QStringLiteral("1.n42"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.selectNameFilter(dialog.nameFilters().value(2)); // a choice the dialog would remember
            if (saved)
                dialog.accept();
            else
                dialog.reject();
        }
        QCOMPARE(FilesUnder(Home->filePath(QStringLiteral("home"))), QStringList());
        QVERIFY(QDir(spectra).removeRecursively());
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    Home = &home;
    QDir().mkpath(home.filePath(QStringLiteral("home")));
    qputenv("HOME", home.filePath(QStringLiteral("home")).toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    QApplication application(argc, argv);
    SpectrumDialogSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SpectrumDialogSettingsTest.moc"
