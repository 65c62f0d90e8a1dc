#pragma once
// FIFOs in a test's own folder, for the tests of writers that must write into a FIFO and never
// replace it (POSIX only: Windows has no FIFOs in the file system).
#ifndef _WIN32
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO at path that only its owner may use; 0, or the errno of mkfifo.
inline int MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? 0 : errno;
}

// A FIFO of the given name in a new folder of the test's own, which goes with it. Error is 0, or
// why the folder or the FIFO could not be made.
struct FifoInOwnFolder {
    explicit FifoInOwnFolder(const QString& name)
        : Path(Folder.filePath(name)), Error(Folder.isValid() ? MakeFifo(Path) : ENOENT) {}
    QTemporaryDir Folder;
    QString Path;
    int Error;
};

// All that comes through fd until every writer has closed its end.
inline QByteArray ReadToEnd(int fd) {
    QByteArray received;
    char buffer[8192];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        received.append(buffer, got);
    return received;
}

// Whether path itself is a FIFO still, not a file put in its place.
inline bool IsFifo(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}
#endif
