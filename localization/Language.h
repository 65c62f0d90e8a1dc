#pragma once
// Language choice and the numbered string tables.
#include <QString>
#include <cstdint>

#include "localization/TextId.h"

class MemIniFile;

extern int32_t LanguageIndex;                    // 0 Hungarian, 1 English; set when the dialog is confirmed
extern MemIniFile* LanguageIni;                  // the chosen table, or none before the dialog is confirmed
inline constexpr int LangStrBufferLength = 1025; // 1024 characters and the terminating zero
extern char16_t LangStrBuffer[LangStrBufferLength];

// The text of key "S" + four digits in section "General"; "no file" before a language is
// chosen, "None" for a missing key.
QString LangStr(int32_t number);
// The same, copied into LangStrBuffer (cut at 1024 characters); valid until the next call.
const char16_t* LangStrZ(int32_t number);
// The same by name: LangStr(TextId::Stop) is LangStr(219).
inline QString LangStr(TextId text) {
    return LangStr(static_cast<int32_t>(text));
}
inline const char16_t* LangStrZ(TextId text) {
    return LangStrZ(static_cast<int32_t>(text));
}

// The text of one language's table (0 Hungarian, 1 English) whatever the chosen language: what
// a file written in either language is recognised by.
QString LangStrIn(int32_t languageIndex, TextId text);

// Loads the table of the given language (0 or 1) as the dialog's OK does, and Qt's own texts
// in that language; also for tests.
void SelectLanguage(int32_t languageIndex);
