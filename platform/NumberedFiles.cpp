#include "platform/NumberedFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

int32_t HighestFileNumber(const QString& folder, const QRegularExpression& name) {
    int32_t highest = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qlonglong number = match.captured(1).toLongLong(&ok);
        if (ok && number >= 1 && number <= std::numeric_limits<int32_t>::max())
            highest = std::max(highest, static_cast<int32_t>(number));
    }
    return highest;
}

int32_t NextFileNumber(const QString& folder, const QRegularExpression& name, int32_t taken) {
    const int32_t highest = std::max(taken, HighestFileNumber(folder, name));
    return highest == std::numeric_limits<int32_t>::max() ? highest : highest + 1;
}

int MoveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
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
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV)
        return errno;
    // No hard links either (FAT): QFile refuses a target that exists, though not atomically.
    QFile file(from);
    if (QFile::exists(to))
        return EEXIST;
    return file.rename(to) ? 0 : EIO;
}
