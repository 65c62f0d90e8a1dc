#include "platform/NumberedFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/SystemFiles.h"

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
    return MoveFileWithoutReplacing(from, to);
}
