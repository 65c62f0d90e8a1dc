// The user's settings out of reach, on Windows: Qt's native settings are the registry key
// HKEY_CURRENT_USER\Software\<organization>, and no settings path reaches it. While taken away,
// HKEY_CURRENT_USER is overridden for this process (RegOverridePredefKey) by a read-only handle of
// an empty volatile key: reads find nothing, writes are refused (the handle may create no subkey,
// and a volatile key takes no lasting one), and a volatile key lives in memory only, never on the
// disk, even if the program ends before it is deleted.
#include "platform/NoUserSettings.h"

#include <string>

#include <windows.h>

namespace {

int Holders = 0;           // how many takers there are now; the override is the first one's
HKEY EmptyKey = nullptr;   // the override's handle, read-only
std::wstring EmptyKeyName; // below HKEY_CURRENT_USER, to delete it again

std::wstring KeyNameOfThisProcess() {
    return L"Software\\Velorin no settings " + std::to_wstring(GetCurrentProcessId());
}

} // namespace

void UserSettingsOutOfReach::TakeAway() {
    if (Taken)
        return;
    Taken = true;
    if (Holders++ > 0)
        return;
    EmptyKeyName = KeyNameOfThisProcess();
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, EmptyKeyName.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &created, nullptr) == ERROR_SUCCESS) {
        RegCloseKey(created);
        if (RegOpenKeyExW(HKEY_CURRENT_USER, EmptyKeyName.c_str(), 0, KEY_READ, &EmptyKey) != ERROR_SUCCESS)
            EmptyKey = nullptr;
    }
    if (!EmptyKey) {
        // A user the registry lets make no key at all: the hardware branch, read-only for users
        // and without a Software key, stands in.
        EmptyKeyName.clear();
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE", 0, KEY_READ, &EmptyKey) != ERROR_SUCCESS)
            EmptyKey = nullptr;
    }
    if (EmptyKey)
        RegOverridePredefKey(HKEY_CURRENT_USER, EmptyKey);
}

void UserSettingsOutOfReach::GiveBack() {
    if (!Taken)
        return;
    Taken = false;
    if (--Holders > 0)
        return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (EmptyKey)
        RegCloseKey(EmptyKey);
    EmptyKey = nullptr;
    // Whatever a write may have made below it goes with it.
    if (!EmptyKeyName.empty())
        RegDeleteTreeW(HKEY_CURRENT_USER, EmptyKeyName.c_str());
    EmptyKeyName.clear();
}
