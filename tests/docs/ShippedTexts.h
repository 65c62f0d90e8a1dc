#pragma once
// Every text that goes out with Velorin to students and teachers, as its reader sees it.
#include <QString>
#include <vector>

struct ShippedText {
    QString Name; // the file's path below the source root, or what the text is
    QString Text;
};

// The README; every file under docs/ but pictures; the help documents as the help window
// shows them; everything in packaging/ but the icons (manual pages without their markup, the
// desktop entry, the AppStream metadata, copyright, changelog, the package's description);
// the string tables of the windows; the batch tool's --help.
std::vector<ShippedText> ShippedTexts(const QString& sourceRoot);

// Text as read: an RTF document through the help window's reader, a manual page without its
// font and character escapes, anything else as UTF-8.
QString ReadableText(const QString& fileName, const QByteArray& contents);
