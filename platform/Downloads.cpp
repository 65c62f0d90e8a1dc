#include "platform/Downloads.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

bool FilesAreDownloads() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void OfferDownload(const QByteArray& content, const QString& fileName) {
    if (FilesAreDownloads())
        QFileDialog::saveFileContent(content, fileName);
}

void AskForUpload(const QString& nameFilter, std::function<void(const QString& path)> chosen) {
    QFileDialog::getOpenFileContent(nameFilter, [chosen](const QString& fileName, const QByteArray& content) {
        if (fileName.isEmpty())
            return; // cancelled
        const QString folder = QDir::tempPath() + QStringLiteral("/uploads");
        QDir().mkpath(folder);
        const QString path = folder + u'/' + QFileInfo(fileName).fileName();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            return;
        file.close();
        // The chooser's callback comes from the browser's own event: the rest, which may show a
        // message box, runs as a handler of the program's event loop.
        QTimer::singleShot(0, [chosen, path] { chosen(path); });
    });
}
