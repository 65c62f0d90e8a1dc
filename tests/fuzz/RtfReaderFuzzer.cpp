// Fuzzes RtfToHtml, the reader of the help documents.
//
// Invariants:
//  - any bytes give an answer (no crash, no hang, no sanitizer report);
//  - the answer is well-formed UTF-16;
//  - it is well-formed markup of the few elements the reader writes: html > body > p > span,
//    with <br> inside a paragraph, and for a hanging paragraph body > table > tr > td > p,
//    every element closed in order, "<", ">" and "&" of the text escaped, so that no document
//    text can become markup;
//  - a document without "\", "{" or "}" is plain text: what shows is its bytes read in code
//    page 1250, line breaks of the file dropped, a tab as four fixed blanks.
#include "FuzzInput.h"
#include "platform/CodePage1250.h"
#include "platform/RtfReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace {

const QStringList KnownEntities{QStringLiteral("&lt;"), QStringLiteral("&gt;"), QStringLiteral("&amp;"),
                                QStringLiteral("&quot;"), QStringLiteral("&nbsp;")};

QChar EntityCharacter(const QString& entity) {
    if (entity == u"&lt;")
        return u'<';
    if (entity == u"&gt;")
        return u'>';
    if (entity == u"&amp;")
        return u'&';
    if (entity == u"&quot;")
        return u'"';
    return QChar(u'\u00A0');
}

// The element a tag opens or closes: "p" for <p ...> and </p>.
QString TagName(const QString& tag, bool& closing) {
    qsizetype i = 1;
    closing = i < tag.size() && tag[i] == u'/';
    if (closing)
        ++i;
    const qsizetype start = i;
    while (i < tag.size() && tag[i].isLetter())
        ++i;
    return tag.mid(start, i - start);
}

// Checks the markup and returns the text it shows (entities resolved, line breaks dropped).
QString CheckMarkupAndShownText(const QString& html, const QByteArray& input) {
    // Built only when a check fails.
    const auto context = [&] {
        return QStringLiteral("input (%1 bytes, base64) %2")
            .arg(input.size())
            .arg(QString::fromLatin1(input.toBase64()));
    };
    // Which element may hold which: the reader's whole vocabulary.
    const auto allowedInside = [](const QString& parent, const QString& child) {
        return (parent.isEmpty() && child == u"html") || (parent == u"html" && child == u"body") ||
               (parent == u"body" && (child == u"p" || child == u"table")) ||
               (parent == u"table" && child == u"tr") || (parent == u"tr" && child == u"td") ||
               (parent == u"td" && child == u"p") ||
               (parent == u"p" && (child == u"span" || child == u"br")) ||
               (parent == u"span" && child == u"br");
    };
    QStringList open;
    QString shown;
    bool closedHtml = false;
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            FUZZ_REQUIRE(end > i, QStringLiteral("unclosed tag at %1 in %2").arg(i).arg(context()));
            const QString tag = html.mid(i, end - i + 1);
            FUZZ_REQUIRE(!tag.mid(1).contains(u'<'),
                         QStringLiteral("\"<\" inside tag %1; %2").arg(tag, context()));
            FUZZ_REQUIRE(tag.count(u'"') % 2 == 0,
                         QStringLiteral("unbalanced quotes in tag %1; %2").arg(tag, context()));
            bool closing = false;
            const QString name = TagName(tag, closing);
            FUZZ_REQUIRE(!closedHtml, QStringLiteral("markup after </html>: %1; %2").arg(tag, context()));
            if (closing) {
                FUZZ_REQUIRE(!open.isEmpty() && open.last() == name,
                             QStringLiteral("</%1> closes <%2>; %3")
                                 .arg(name, open.value(open.size() - 1), context()));
                open.removeLast();
                closedHtml = open.isEmpty();
            } else {
                const QString parent = open.isEmpty() ? QString() : open.last();
                FUZZ_REQUIRE(allowedInside(parent, name),
                             QStringLiteral("<%1> inside <%2>; %3").arg(name, parent, context()));
                if (name != u"br")
                    open << name;
            }
            i = end + 1;
        } else if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i);
            const QString entity = end > i ? html.mid(i, end - i + 1) : QString();
            FUZZ_REQUIRE(
                KnownEntities.contains(entity),
                QStringLiteral("unescaped \"&\" at %1 (%2); %3").arg(i).arg(html.mid(i, 12), context()));
            FUZZ_REQUIRE(!open.isEmpty() && (open.last() == u"p" || open.last() == u"span"),
                         QStringLiteral("text outside a paragraph at %1; %2").arg(i).arg(context()));
            shown += EntityCharacter(entity);
            i = end + 1;
        } else {
            FUZZ_REQUIRE(c != u'>', QStringLiteral("unescaped \">\" at %1; %2").arg(i).arg(context()));
            if (c != u'\n') {
                FUZZ_REQUIRE(!open.isEmpty() && (open.last() == u"p" || open.last() == u"span"),
                             QStringLiteral("text outside a paragraph at %1; %2").arg(i).arg(context()));
                shown += c;
            }
            ++i;
        }
    }
    FUZZ_REQUIRE(closedHtml, QStringLiteral("the document does not end with </html>; %1").arg(context()));
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString html = RtfToHtml(rtf);

    const QString shown = CheckMarkupAndShownText(html, rtf);

    if (!rtf.contains('\\') && !rtf.contains('{') && !rtf.contains('}')) {
        QString expected;
        for (const char byte : rtf) {
            if (byte == '\t')
                expected += QString(4, QChar(u'\u00A0'));
            else if (static_cast<unsigned char>(byte) >= 0x20)
                expected += QChar(CodePage1250ToUnicode(static_cast<unsigned char>(byte)));
        }
        FUZZ_REQUIRE(shown == expected, QStringLiteral("plain text (base64) %1 shows \"%2\", not \"%3\"")
                                            .arg(QString::fromLatin1(rtf.toBase64()), shown, expected));
    }
    // Last, so that a lone surrogate does not hide a fault of the markup found by the same input.
    FUZZ_REQUIRE(IsWellFormedUtf16(html), QStringLiteral("a lone surrogate in the answer to (base64) %1")
                                              .arg(QString::fromLatin1(rtf.toBase64())));
    return 0;
}
