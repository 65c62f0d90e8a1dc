#pragma once
// The two built-in help documents (RTF, code page 1250).
#include <QByteArray>
#include <cstdint>

// The RTF text of the user's guide: Hungarian for language 0, English for language 1.
QByteArray HelpDocumentRtf(int32_t languageIndex);
