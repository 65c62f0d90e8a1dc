#include "platform/NoUserSettings.h"

#include <QSettings>

void KeepNoUserSettings() {
    // QSettings writes a file only after making its folder; below a device that is not a folder
    // both fail, and a failed write is only a status nobody reads.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, NoSettingsPath);
}
