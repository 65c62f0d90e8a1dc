// Written with the system's own calls rather than QSaveFile: QSaveFile renames its temporary file
// over any target, a device or a FIFO included, and loses the errno of a failed write.
#include "spectrumfile/SpectrumFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <unistd.h> // write, close: in the C runtime of Windows, too

#include "platform/SystemFiles.h"

namespace {

bool Fail(const QString& path, int error, QString* reason) {
    if (reason)
        *reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                  QString::fromLocal8Bit(std::strerror(error));
    return false;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const QByteArray& text) {
    const char* next = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

// A new file ".<name>.<random>" beside path, made with the usual 0666 less the umask; its
// descriptor, or -1 with errno set.
int MakeTemporaryBeside(const QString& path, QString* temporary) {
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        *temporary = info.dir().filePath(name);
        const int fd = CreateNewFile(*temporary);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is EEXIST
}

bool WriteInPlace(const QString& path, const QByteArray& text, QString* reason) {
    const int fd = OpenFileForWriting(path);
    if (fd < 0)
        return Fail(path, errno, reason);
    return WriteSpectrumTextAndClose(fd, path, text, reason);
}

// path names the file in messages; the temporary file is made beside `real`, which it replaces.
bool WriteThroughTemporary(const QString& path, const QString& real, const FileStatus* existing,
                           const QByteArray& text, QString* reason) {
    QString temporary;
    const int fd = MakeTemporaryBeside(real, &temporary);
    if (fd < 0)
        return Fail(path, errno, reason);
    if (existing != nullptr)
        KeepPermissions(fd, existing->Permissions); // the replaced file's permissions, if we may
    int error = WriteAll(fd, text);
    // Flushed before the rename, so that a crash cannot leave the name pointing at an empty file.
    if (error == 0)
        error = FlushToDisk(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = ReplaceWithFile(temporary, real);
    if (error != 0) {
        RemoveFile(temporary);
        return Fail(path, error, reason);
    }
    return true;
}

} // namespace

bool SaveSpectrumText(const QString& path, const QByteArray& text, QString* reason) {
    const FileStatus status = StatusOfPath(path);
    switch (status.Kind) {
    case FileKind::Folder:
        return Fail(path, EISDIR, reason);
    case FileKind::Special:
        return WriteInPlace(path, text, reason);
    case FileKind::Regular:
        // Through a symbolic link the file it names is replaced, and the link stays.
        return WriteThroughTemporary(path, QFileInfo(path).canonicalFilePath(), &status, text, reason);
    case FileKind::Missing:
        break;
    }
    return WriteThroughTemporary(path, path, nullptr, text, reason);
}

bool WriteSpectrumTextAndClose(int fd, const QString& path, const QByteArray& text, QString* reason) {
    const int writeError = WriteAll(fd, text);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError != 0 || closeError != 0)
        return Fail(path, writeError != 0 ? writeError : closeError, reason);
    return true;
}

bool CanWriteSpectrumFile(const QString& path, QString* reason) {
    switch (StatusOfPath(path).Kind) {
    case FileKind::Folder:
        return Fail(path, EISDIR, reason);
    case FileKind::Special:
        // Opening a FIFO would wait for its reader, so only the permission is asked.
        if (const int error = MayWriteTo(path); error != 0)
            return Fail(path, error, reason);
        return true;
    case FileKind::Regular:
    case FileKind::Missing:
        break;
    }
    QString temporary;
    const int fd = MakeTemporaryBeside(path, &temporary);
    if (fd < 0)
        return Fail(path, errno, reason);
    ::close(fd);
    RemoveFile(temporary);
    return true;
}
