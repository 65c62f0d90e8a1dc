// The spectrum dialogs leave nothing behind in the user's settings. Qt's file dialog keeps its
// history, last folder and view in the user's settings when it closes, and reads them when it is
// made: a file in the user's configuration folder on Linux ("QtProject.conf"), the registry key
// HKEY_CURRENT_USER\Software\QtProject on Windows. The program keeps no state between runs, so
// its start-up sends the settings file where none can be made, and each dialog keeps the registry
// out of reach while it is made and destroyed.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "analyzer/SpectrumOpenDialog.h"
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

#ifdef Q_OS_WIN
// Every value below a registry key, with the paths of its subkeys, read with the registry's own
// calls: a QSettings on the key would make it, an empty key left in the user's registry.
void ReadRegistryKey(HKEY parent, const std::wstring& path, std::map<QString, QString>& values) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    values[QString::fromStdWString(path)] = QStringLiteral("(key)");
    wchar_t name[256];
    BYTE data[4096];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 256, dataLength = sizeof data, type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
            break;
        values[QString::fromStdWString(path + L"/" + name)] =
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), int(dataLength)).toHex());
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ReadRegistryKey(parent, path + L"\\" + name, values);
    }
    RegCloseKey(key);
}
#endif

// Every value Qt's dialogs keep in the user's registry, and the keys below Software that this
// process may have made; only read. Nothing on Linux, where the settings are files.
std::map<QString, QString> UserRegistrySettings() {
    std::map<QString, QString> values;
#ifdef Q_OS_WIN
    ReadRegistryKey(HKEY_CURRENT_USER, L"Software\\QtProject", values);
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = 256;
            if (RegEnumKeyExW(software, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            if (QString::fromWCharArray(name, int(nameLength)).startsWith(QStringLiteral("Velorin")))
                values[QStringLiteral("Software/") + QString::fromWCharArray(name, int(nameLength))] =
                    QStringLiteral("a key left behind");
        }
        RegCloseKey(software);
    }
#endif
    return values;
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
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("saved") << false << true;
        QTest::newRow("open, cancelled") << true << false;
        QTest::newRow("open, a file chosen") << true << true;
    }

    void closingTheDialogWritesNoSettings() {
        QFETCH(bool, open);
        QFETCH(bool, saved);
        const QString spectra = Home->filePath(QStringLiteral("program/Spectra"));
        QVERIFY(QDir().mkpath(spectra));
        const std::map<QString, QString> registryBefore = UserRegistrySettings();
        {
            std::unique_ptr<QFileDialog> dialog;
            if (open) {
                QFile file(spectra + QStringLiteral("/1.n42"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                dialog =
                    std::make_unique<SpectrumOpenDialog>(nullptr, QStringLiteral("Open spectrum"), spectra);
                dialog->selectFile(QStringLiteral("1.n42"));
            } else {
                dialog = std::make_unique<SpectrumSaveDialog>(nullptr, spectra, QStringLiteral("1.n42"));
            }
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->selectNameFilter(dialog->nameFilters().value(2)); // a choice the dialog would remember
            QDialog* asked = dialog.get();                            // QFileDialog keeps accept() protected
            if (saved)
                asked->accept();
            else
                asked->reject();
            QCOMPARE(asked->result(), saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
        }
        QCOMPARE(FilesUnder(Home->filePath(QStringLiteral("home"))), QStringList());
        QVERIFY(UserRegistrySettings() == registryBefore);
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
