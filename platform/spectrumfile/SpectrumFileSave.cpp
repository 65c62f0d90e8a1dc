// Written with the system's own calls rather than QSaveFile: QSaveFile renames its temporary file
// over any target, a device or a FIFO included, and loses the errno of a failed write.
#include "platform/spectrumfile/SpectrumFileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(const QString& path, int error, QString* reason) {
    if (reason)
        *reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                  QString::fromLocal8Bit(std::strerror(error));
    return false;
}

// What is at path now.
enum class Target { Missing, Regular, Folder, Special };

Target TargetAt(const QByteArray& native, struct stat* status) {
    if (::stat(native.constData(), status) != 0)
        return Target::Missing; // or unreachable: making the temporary file tells why
    if (S_ISREG(status->st_mode))
        return Target::Regular;
    return S_ISDIR(status->st_mode) ? Target::Folder : Target::Special;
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
int MakeTemporaryBeside(const QString& path, QByteArray* temporary) {
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        *temporary = QFile::encodeName(info.dir().filePath(name));
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is EEXIST
}

bool WriteInPlace(const QString& path, const QByteArray& native, const QByteArray& text, QString* reason) {
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(path, errno, reason);
    const int writeError = WriteAll(fd, text);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError != 0 || closeError != 0)
        return Fail(path, writeError != 0 ? writeError : closeError, reason);
    return true;
}

// path names the file in messages; the temporary file is made beside `real`, which it replaces.
bool WriteThroughTemporary(const QString& path, const QString& real, const struct stat* existing,
                           const QByteArray& text, QString* reason) {
    const QByteArray native = QFile::encodeName(real);
    QByteArray temporary;
    const int fd = MakeTemporaryBeside(real, &temporary);
    if (fd < 0)
        return Fail(path, errno, reason);
    if (existing != nullptr)
        (void)::fchmod(fd, existing->st_mode & 07777); // the replaced file's permissions, if we may
    int error = WriteAll(fd, text);
    // fsync before the rename, so that a crash cannot leave the name pointing at an empty file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), native.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Fail(path, error, reason);
    }
    return true;
}

} // namespace

bool SaveSpectrumText(const QString& path, const QByteArray& text, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    switch (TargetAt(native, &status)) {
    case Target::Folder:
        return Fail(path, EISDIR, reason);
    case Target::Special:
        return WriteInPlace(path, native, text, reason);
    case Target::Regular:
        // Through a symbolic link the file it names is replaced, and the link stays.
        return WriteThroughTemporary(path, QFileInfo(path).canonicalFilePath(), &status, text, reason);
    case Target::Missing:
        break;
    }
    return WriteThroughTemporary(path, path, nullptr, text, reason);
}

bool CanWriteSpectrumFile(const QString& path, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    switch (TargetAt(native, &status)) {
    case Target::Folder:
        return Fail(path, EISDIR, reason);
    case Target::Special:
        // Opening a FIFO would wait for its reader, so only the permission is asked.
        return ::access(native.constData(), W_OK) == 0 || Fail(path, errno, reason);
    case Target::Regular:
    case Target::Missing:
        break;
    }
    QByteArray temporary;
    const int fd = MakeTemporaryBeside(path, &temporary);
    if (fd < 0)
        return Fail(path, errno, reason);
    ::close(fd);
    ::unlink(temporary.constData());
    return true;
}
