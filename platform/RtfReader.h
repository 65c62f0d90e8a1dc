#pragma once
// A small reader for the RTF subset of the help documents: groups, \par, \line, \tab, \b, \i,
// \ul, \ulnone, \plain, \pard, \fs, font and colour tables, \'xx escapes in code page 1250 and
// \uN with its fallback. Unknown control words and ignorable destinations are skipped;
// malformed or truncated input never crashes it.
#include <QByteArray>
#include <QString>

// The document as HTML for a read-only QTextBrowser.
QString RtfToHtml(const QByteArray& rtf);
