#pragma once
// A small reader for the RTF subset of the help documents: groups, \par, \line, \tab, \b, \i,
// \ul, \ulnone, \plain, \pard, \fs, font and colour tables, \'xx escapes in code page 1250 and
// \uN with its fallback. Unknown control words and ignorable destinations are skipped;
// malformed or truncated input never crashes it.
#include <QByteArray>
#include <QString>

// Also understood: \qc \qr \qj \ql (paragraph alignment), \v (hidden text), \cf with \colortbl,
// \f with \fonttbl and \deff, \binN (skipped), \~ \_ \emdash \endash \bullet \lquote \rquote
// \ldblquote \rdblquote. Text bytes and \'xx are read in code page 1250; \fsN is in half-points
// (\fs24 is 12 pt, the default). \li and \fi indent a paragraph and its first line (twips,
// reset by \pard); in a paragraph whose first line hangs out to the left, the first tab of that
// line moves to the left indent, so a bullet before it hangs in the margin and the wrapped lines
// align under the text. Text is HTML-escaped; each paragraph is one <p> without top and bottom
// margins, a hanging one a table row of two cells.

// The document as HTML for a read-only QTextBrowser (setHtml).
QString RtfToHtml(const QByteArray& rtf);
