// The file calls on Linux (and other POSIX systems).
#include "platform/SystemFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

FileStatus FromStat(const struct stat& status) {
    FileStatus result;
    if (S_ISREG(status.st_mode))
        result.Kind = FileKind::Regular;
    else
        result.Kind = S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Special;
    result.Permissions = unsigned(status.st_mode & 07777);
    result.ReadOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    result.Size = int64_t(status.st_size);
    result.ModifiedNs = int64_t(status.st_mtim.tv_sec) * 1000000000 + int64_t(status.st_mtim.tv_nsec);
    return result;
}

} // namespace

// O_CLOEXEC: a program started later (xdg-open, a helper) does not inherit the descriptor.
int CreateNewFile(const QString& path) {
    return ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// O_NOCTTY: a terminal device opened here never becomes the process's controlling terminal.
int OpenFileForWriting(const QString& path) {
    return ::open(Native(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

int OpenSpecialFileForWriting(const QString& path) {
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer.
int OpenFileForReading(const QString& path) {
    return ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

FileStatus StatusOfPath(const QString& path) {
    struct stat status {};
    if (::stat(Native(path).constData(), &status) != 0)
        return {};
    return FromStat(status);
}

FileStatus StatusOfOpenFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {};
    return FromStat(status);
}

void KeepPermissions(int fd, unsigned permissions) {
    (void)::fchmod(fd, mode_t(permissions)); // if we may: a file of another user keeps ours
}

int MayWriteTo(const QString& path) {
    return ::access(Native(path).constData(), W_OK) == 0 ? 0 : errno;
}

int FlushToDisk(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

// rename() replaces the target atomically.
int ReplaceWithFile(const QString& from, const QString& to) {
    return ::rename(Native(from).constData(), Native(to).constData()) == 0 ? 0 : errno;
}

int MoveFileWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = Native(from);
    const QByteArray target = Native(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // File systems without the flag: a hard link is refused for a taken name just as atomically.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    // The WebAssembly build's file system in memory has no hard links and answers EMLINK.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
        return errno;
    // No hard links either (FAT, the browser's memory): QFile refuses a target that exists,
    // though not atomically.
    QFile file(from);
    if (QFile::exists(to))
        return EEXIST;
    return file.rename(to) ? 0 : EIO;
}

int RemoveFile(const QString& path) {
    return ::unlink(Native(path).constData()) == 0 ? 0 : errno;
}

long ProcessNumber() {
    return long(::getpid());
}

// The C library writes bytes as they are on Linux: nothing to do.
void KeepStreamBytes(std::FILE*) {}

QString FolderWithSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
