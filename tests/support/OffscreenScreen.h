#pragma once
// A test program's own screen on the offscreen platform, of a given size in logical pixels and
// device pixel ratio, set before its QApplication exists. Qt reads the screens from a JSON file
// named in the platform's "configfile" argument; the file lies in a temporary folder of the
// program's own and is named relative to the working directory for as long as Qt reads it, since
// the argument list is split at colons and a Windows path has one after its drive letter.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class OffscreenScreen {
public:
    OffscreenScreen(QSize logicalSize, double devicePixelRatio) {
        if (!Folder.isValid())
            return;
        QFile file(Folder.filePath(QStringLiteral("screens.json")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2, \"logicalDpi\": 96, \"dpr\": %3}]}")
                       .arg(logicalSize.width())
                       .arg(logicalSize.height())
                       .arg(devicePixelRatio)
                       .toUtf8());
        file.close();
        Previous = QDir::currentPath();
        QDir::setCurrent(Folder.path());
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    }
    // Once the QApplication exists: the working directory as it was.
    void Read() {
        if (!Previous.isEmpty())
            QDir::setCurrent(Previous);
    }

private:
    QTemporaryDir Folder;
    QString Previous;
};

// QTEST_MAIN for a test class that runs on its own screen.
#define VELORIN_QTEST_MAIN_ON_SCREEN(TestClass, width, height, ratio)                                        \
    int main(int argc, char** argv) {                                                                        \
        OffscreenScreen screen(QSize(width, height), ratio);                                                 \
        QApplication application(argc, argv);                                                                \
        screen.Read();                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
