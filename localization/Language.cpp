#include "localization/Language.h"

#include "localization/QtTranslation.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <algorithm>

int32_t LanguageIndex = 0;
MemIniFile* LanguageIni = nullptr;
char16_t LangStrBuffer[LangStrBufferLength] = {};

namespace {

// The built-in tables, one per language, in INI form (UTF-8 resources).
QString TableText(int32_t languageIndex) {
    QFile file(languageIndex == 0 ? QStringLiteral(":/localization/hu.ini")
                                  : QStringLiteral(":/localization/en.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// number + 10000 in decimal without its first digit: 7 -> "10007" -> "0007" -> "S0007".
QString TextKey(int32_t number) {
    return QStringLiteral("S") + QString::number(int64_t{number} + 10000).mid(1);
}

} // namespace

QString LangStr(int32_t number) {
    if (LanguageIni == nullptr)
        return QStringLiteral("no file");
    return LanguageIni->ReadString(QStringLiteral("General"), TextKey(number), QStringLiteral("None"));
}

const char16_t* LangStrZ(int32_t number) {
    const QString text = LangStr(number);
    // A longer text is cut at 1024 characters so the terminating zero always fits; a cut that
    // would split a surrogate pair leaves out its first half as well.
    qsizetype length = std::min<qsizetype>(text.size(), LangStrBufferLength - 1);
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
        --length;
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, LangStrBuffer);
    LangStrBuffer[length] = u'\0';
    return LangStrBuffer;
}

QString LangStrIn(int32_t languageIndex, TextId text) {
    MemIniFile table;
    table.SetText(TableText(languageIndex == 0 ? 0 : 1));
    return table.ReadString(QStringLiteral("General"), TextKey(static_cast<int32_t>(text)),
                            QStringLiteral("None"));
}

void SelectLanguage(int32_t languageIndex) {
    delete LanguageIni;
    LanguageIni = nullptr;
    LanguageIndex = languageIndex == 0 ? 0 : 1; // anything but Hungarian is English
    auto* ini = new MemIniFile;
    ini->SetText(TableText(LanguageIndex));
    LanguageIni = ini;
    UseQtTranslation(LanguageIndex);
}
