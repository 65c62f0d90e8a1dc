#pragma once
// An in-memory INI object with no file behind it, loaded from a text.
#include <QString>
#include <QStringList>
#include <vector>

class MemIniFile {
public:
    // Empties the object, then loads the lines: each trimmed of characters up to the blank at
    // both ends; empty lines and lines beginning with ";" skipped; "[name]" opens a section;
    // lines before any section skipped; key and value split at the first "=" and trimmed;
    // a line without "=" is kept but has no key.
    void SetStrings(const QStringList& lines);
    void SetText(const QString& text); // the same, from one text with line breaks

    // The value of key in section, or defaultValue when either is missing. Sections and keys
    // compare without regard to case; where one occurs more than once, the last one counts:
    // of two sections with the same name only the later is searched, and within it the last
    // line with the key. An empty text after "=" is a value, not a missing key.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    struct Entry {
        QString Key; // empty for a line without "="
        QString Value;
        bool HasKey = false;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
    };
    std::vector<Section> Sections;
};
