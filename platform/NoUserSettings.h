#pragma once
// The program keeps no state between runs and writes no configuration file. Qt's own dialogs
// would keep theirs: the file dialog stores its history, last folder, view and column widths in
// the user's settings ("QtProject.conf" in the user's configuration folder) whenever it closes.
#include <QString>

// Sends the user-scope settings of the whole process to a place where no file can be made, so that
// nothing is read from or written to the user's configuration folder. Runs before any window.
void KeepNoUserSettings();

// Where the user-scope settings then go: the null device, which no folder can be made in, even for
// the administrator.
inline const QString NoSettingsPath = QStringLiteral("/dev/null");
