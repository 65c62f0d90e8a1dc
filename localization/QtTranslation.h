#pragma once
// Qt's own texts (the message boxes' buttons, the file dialog, the edit boxes' context menus)
// in the chosen language.
#include <cstdint>

// Hungarian (0) installs Qt's Hungarian translation, qtbase_hu.qm from Qt's translations folder
// (Debian: qt6-translations-l10n); English (1) takes it away again, so Qt's built-in English
// shows. True when the Hungarian translation is in force. Without an application object, or
// without the file (a warning names it), Qt's texts stay English.
bool UseQtTranslation(int32_t languageIndex);
