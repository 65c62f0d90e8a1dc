#pragma once
// The program keeps no state between runs and writes no configuration file. Qt's own dialogs
// would keep theirs: the file dialog reads its history, last folder, view and column widths from
// the user's settings when it is made and writes them back when it is destroyed, through
// QSettings(QSettings::UserScope, "QtProject") in the system's native format. On Linux that is
// "QtProject.conf" in the user's configuration folder; on Windows it is the registry key
// HKEY_CURRENT_USER\Software\QtProject, which outlives even an uninstall. Within a run the dialogs
// keep what they need in memory (Qt keeps the last folder visited for the whole process).
#include <QString>

// Sends the user-scope settings files of the whole process to a place where no file can be made,
// so that nothing is read from or written to the user's configuration folder. Runs before any
// window. The native format of Windows, the registry, takes no path: see UserSettingsOutOfReach.
void KeepNoUserSettings();

// Where the user-scope settings files then go: on Linux the null device, which no folder can be
// made in, even for the administrator; on Windows a name no folder can have.
extern const QString NoSettingsPath;

// While taken away (from construction, or TakeAway, to GiveBack or destruction), the user's own
// registry settings are out of this process's reach on Windows: HKEY_CURRENT_USER stands for an
// empty key that takes no writes, kept in memory only and deleted when it is given back. A file
// dialog holds it while it is made and while it is destroyed, the two moments Qt reads and writes
// its settings, and gives it back in between, so that nothing else the process does while the
// dialog is open (the keyboard, the shell's file icons) misses the user's settings. Calls nest.
// On Linux it does nothing: KeepNoUserSettings has already sent the settings file away.
class UserSettingsOutOfReach {
public:
    UserSettingsOutOfReach() { TakeAway(); }
    ~UserSettingsOutOfReach() { GiveBack(); }
    UserSettingsOutOfReach(const UserSettingsOutOfReach&) = delete;
    UserSettingsOutOfReach& operator=(const UserSettingsOutOfReach&) = delete;

    void TakeAway();
    void GiveBack();

private:
    bool Taken = false;
};
