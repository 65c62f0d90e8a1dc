#include "platform/NoUserSettings.h"

#include <QSettings>

#ifdef Q_OS_WIN
// "<" is no character of a Windows file name: no folder of that name can be made anywhere.
const QString NoSettingsPath = QStringLiteral("<no settings>");
#else
const QString NoSettingsPath = QStringLiteral("/dev/null");
#endif

void KeepNoUserSettings() {
    // QSettings writes a file only after making its folder; below a device that is not a folder
    // both fail, and a failed write is only a status nobody reads.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, NoSettingsPath);
}
