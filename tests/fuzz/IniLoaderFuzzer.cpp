// Fuzzes MemIniFile, the in-memory INI object that holds the string tables.
//
// Invariants:
//  - every key of every section found in the text reads back with the value of its last
//    occurrence in the last section of that name, as a second reading of the text (a map that
//    each section heading resets and each "key=value" line overwrites) has it;
//  - section and key compare without regard to letter case;
//  - a key is never found by a name holding "=", nor a section by a name holding a line break;
//  - CR LF, LF and CR line ends read alike;
//  - loading an empty text empties the object.
#include "FuzzInput.h"
#include "platform/MemIniFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace {

// Characters with a code up to that of the blank are trimmed from both ends.
QString TrimmedLine(const QString& line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first].unicode() <= 0x20)
        ++first;
    while (last > first && line[last - 1].unicode() <= 0x20)
        --last;
    return line.mid(first, last - first);
}

QStringList LinesOf(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

struct ModelSection {
    QString Name;                  // as written last
    QHash<QString, QString> Keys;  // case-folded key -> value of its last line
    QHash<QString, QString> Names; // case-folded key -> key as written
};

// The second reading: folded section name -> the last section of that name.
QHash<QString, ModelSection> ReadModel(const QString& text) {
    QHash<QString, ModelSection> sections;
    ModelSection* current = nullptr;
    for (const QString& raw : LinesOf(text)) {
        const QString line = TrimmedLine(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            const QString name = TrimmedLine(line.mid(1, line.size() - 2));
            ModelSection& section = sections[name.toCaseFolded()];
            section = ModelSection{name, {}, {}}; // a later section of the same name replaces it
            current = &section;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals < 0)
            continue;
        const QString key = TrimmedLine(line.left(equals));
        current->Keys.insert(key.toCaseFolded(), TrimmedLine(line.mid(equals + 1)));
        current->Names.insert(key.toCaseFolded(), key);
    }
    return sections;
}

// A-Z and a-z exchanged: a change of letter case that every case rule agrees on.
QString SwapAsciiCase(const QString& text) {
    QString swapped = text;
    for (QChar& c : swapped) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return swapped;
}

const QString Missing = QStringLiteral("\n(missing)"); // no value can hold a line break

void CheckAgainstModel(const MemIniFile& ini, const QHash<QString, ModelSection>& model,
                       const QString& what) {
    for (const ModelSection& section : model) {
        for (auto key = section.Names.cbegin(); key != section.Names.cend(); ++key) {
            const QString expected = section.Keys.value(key.key());
            const QString got = ini.ReadString(section.Name, key.value(), Missing);
            FUZZ_REQUIRE(got == expected,
                         QStringLiteral("%1: [%2] %3 reads \"%4\", its last line says \"%5\"")
                             .arg(what, section.Name, key.value(), got, expected));
            const QString swapped =
                ini.ReadString(SwapAsciiCase(section.Name), SwapAsciiCase(key.value()), Missing);
            FUZZ_REQUIRE(swapped == expected,
                         QStringLiteral("%1: [%2] %3 in other letter case reads \"%4\", not \"%5\"")
                             .arg(what, section.Name, key.value(), swapped, expected));
            const QString withEquals = ini.ReadString(section.Name, key.value() + u'=', Missing);
            FUZZ_REQUIRE(withEquals == Missing, QStringLiteral("%1: [%2] \"%3=\" found: \"%4\"")
                                                    .arg(what, section.Name, key.value(), withEquals));
        }
        const QString inOtherSection = ini.ReadString(section.Name + u'\n', QString(), Missing);
        FUZZ_REQUIRE(
            inOtherSection == Missing,
            QStringLiteral("%1: a section name with a line break found: \"%2\"").arg(what, inOtherSection));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = TextFromBytes(data, size);
    const QHash<QString, ModelSection> model = ReadModel(text);

    MemIniFile ini;
    ini.SetText(text);
    CheckAgainstModel(ini, model, QStringLiteral("as given"));

    // The same lines with other line ends: every LF becomes CR LF, every lone CR stays a line end.
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    MemIniFile other;
    other.SetText(crlf);
    CheckAgainstModel(other, model, QStringLiteral("with CR LF"));

    // Loading again empties the object first.
    ini.SetText(QString());
    for (const ModelSection& section : model)
        for (const QString& key : section.Names)
            FUZZ_REQUIRE(
                ini.ReadString(section.Name, key, Missing) == Missing,
                QStringLiteral("[%1] %2 still found after loading an empty text").arg(section.Name, key));
    return 0;
}
