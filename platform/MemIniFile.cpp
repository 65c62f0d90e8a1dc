#include "platform/MemIniFile.h"

#include <QRegularExpression>

namespace {

// Removes every character whose code is at most that of the blank from both ends
// (blanks, tabs, line-break and other control characters).
QString TrimControlAndBlank(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first).toString();
}

} // namespace

void MemIniFile::SetStrings(const QStringList& lines) {
    Sections.clear();
    for (const QString& rawLine : lines) {
        const QString line = TrimControlAndBlank(rawLine);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            Sections.push_back(Section{TrimControlAndBlank(QStringView(line).mid(1, line.size() - 2)), {}});
            continue;
        }
        if (Sections.empty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        Entry entry;
        if (equals >= 0) {
            entry.Key = TrimControlAndBlank(QStringView(line).left(equals));
            entry.Value = TrimControlAndBlank(QStringView(line).mid(equals + 1));
            entry.HasKey = true;
        } else {
            entry.Value = line; // kept, but no lookup ever finds it
        }
        Sections.back().Entries.push_back(std::move(entry));
    }
}

void MemIniFile::SetText(const QString& text) {
    // A line ends at CR LF, LF or CR.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    SetStrings(text.split(lineBreak));
}

QString MemIniFile::ReadString(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    // The last section of that name is the one that counts; within it, the last key.
    for (auto s = Sections.rbegin(); s != Sections.rend(); ++s) {
        if (s->Name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (auto e = s->Entries.rbegin(); e != s->Entries.rend(); ++e) {
            if (e->HasKey && e->Key.compare(key, Qt::CaseInsensitive) == 0)
                return e->Value;
        }
        return defaultValue;
    }
    return defaultValue;
}
