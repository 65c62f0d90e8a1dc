// The user's settings out of reach, on Linux: KeepNoUserSettings has already sent Qt's settings
// file where none can be made, so there is nothing more to take away.
#include "platform/NoUserSettings.h"

void UserSettingsOutOfReach::TakeAway() {
    Taken = true;
}

void UserSettingsOutOfReach::GiveBack() {
    Taken = false;
}
