// The RTF reader as the help window uses it: the HTML it writes is loaded into a QTextDocument
// and the text and formatting read back from there.
#include "platform/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

QString PlainText(const QByteArray& rtf) {
    QTextDocument document;
    document.setHtml(RtfToHtml(rtf));
    return document.toPlainText();
}

// The character format of the first occurrence of needle in the document.
QTextCharFormat FormatOf(QTextDocument& document, const QString& needle) {
    const QTextCursor found = document.find(needle);
    if (found.isNull())
        return {};
    QTextCursor cursor(&document);
    cursor.setPosition(found.selectionStart() + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// A document as a word processor writes it, with the code page and tables of the help documents.
const QByteArray Sample =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038"
    "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\froman\\fcharset238 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\qc\\b\\f0\\fs32 Bevezet\\'e9s\\b0\\par\r\n"
    "\\pard\\fs24 Norm\\'e1l \\i d\\'f5lt\\i0  \\ul al\\'e1h\\'fazott\\ulnone  \\cf1 piros\\cf0  "
    "\\f1 Times\\f0\\par\r\n"
    "}\r\n";

// The left edges, in pixels from the document's edge, of the lines of the block that holds needle.
QList<qreal> LineStarts(QTextDocument& document, const QString& needle) {
    const QTextBlock block = document.find(needle).block();
    const qreal blockLeft = document.documentLayout()->blockBoundingRect(block).left();
    QList<qreal> starts;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        starts.append(blockLeft + layout->lineAt(i).x());
    return starts;
}

} // namespace

class RtfReaderTest : public QObject {
    Q_OBJECT
private slots:
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi Hello\\par World}") << "Hello\nWorld";
        QTest::newRow("line break in the file is no text") << QByteArray("{\\rtf1 one\r\ntwo}") << "onetwo";
        QTest::newRow("backslash before line break is a paragraph")
            << QByteArray("{\\rtf1 one\\\ntwo}") << "one\ntwo";
        QTest::newRow("manual line") << QByteArray("{\\rtf1 a\\line b}") << "a\nb";
        QTest::newRow("tab stands as blanks") << QByteArray("{\\rtf1 a\\tab b}") << "a    b";
        QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << "a{b}c\\d";
        QTest::newRow("markup characters stay text")
            << QByteArray("{\\rtf1 <b>&amp;\"x\"</b>}") << "<b>&amp;\"x\"</b>";
        QTest::newRow("Hungarian letters in code page 1250")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1250 \\'f5\\'fb\\'d5\\'db \\'e1\\'e9\\'ed\\'f3\\'f6\\'fa\\'fc "
                   "\\'c1\\'c9\\'cd\\'d3\\'d6\\'da\\'dc}")
            << QStringLiteral("őűŐŰ áéíóöúü ÁÉÍÓÖÚÜ");
        QTest::newRow("other code page 1250 letters")
            << QByteArray("{\\rtf1 \\'8a\\'9e\\'b3\\'e8\\'80}") << QStringLiteral("Šžłč€");
        QTest::newRow("unicode with one fallback character")
            << QByteArray("{\\rtf1 \\u337?\\u369?}") << QStringLiteral("őű");
        QTest::newRow("unicode with two fallback characters")
            << QByteArray("{\\rtf1\\uc2 \\u337\\'f5xyz}") << QStringLiteral("őyz");
        QTest::newRow("unicode without fallback")
            << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QStringLiteral("€x");
        QTest::newRow("negative unicode number") << QByteArray("{\\rtf1 \\u-3?}") << QStringLiteral("\uFFFD");
        QTest::newRow("fallback stops at a group")
            << QByteArray("{\\rtf1\\uc3 \\u337{a}b}") << QStringLiteral("őab");
        QTest::newRow("unknown control words are not shown")
            << QByteArray("{\\rtf1 A\\foo123 B\\zzz C\\sl-240\\slmult1 D}") << "ABCD";
        QTest::newRow("unknown control symbols are not shown") << QByteArray("{\\rtf1 A\\|B\\-C}") << "ABC";
        QTest::newRow("ignorable destinations are skipped")
            << QByteArray("{\\rtf1{\\*\\generator Riched20;}{\\*\\unknowndest secret}Text}") << "Text";
        QTest::newRow("tables and info are not shown")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                          "{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}Body}")
            << "Body";
        QTest::newRow("a paragraph inside a skipped group adds no line")
            << QByteArray("{\\rtf1 a{\\*\\x b\\par c}d}") << "ad";
        QTest::newRow("hidden text") << QByteArray("{\\rtf1 a\\v b\\v0 c}") << "ac";
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin4 {}\\xb}") << "ab";
        QTest::newRow("named punctuation")
            << QByteArray("{\\rtf1 \\ldblquote x\\rdblquote \\emdash\\~y}") << QStringLiteral("“x”— y");
        QTest::newRow("explicit empty paragraphs keep their lines")
            << QByteArray("{\\rtf1 a\\par\\par\\par b}") << QStringLiteral("a\n \n \nb");
        QTest::newRow("an empty paragraph first") << QByteArray("{\\rtf1\\par a}") << QStringLiteral(" \na");
        QTest::newRow("a tab after the first line of a hanging paragraph stays blanks")
            << QByteArray("{\\rtf1\\li360\\fi-360 a\\line b\\tab c}") << "a\nb    c";
        QTest::newRow("a tab in a paragraph that does not hang stays blanks")
            << QByteArray("{\\rtf1\\li360\\fi360 a\\tab b}") << "a    b";
        QTest::newRow("whole sample")
            << Sample << QStringLiteral("Bevezetés\nNormál dőlt aláhúzott piros Times");
    }

    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QString plain = PlainText(rtf);
        QCOMPARE(plain, expected);
    }

    void formattingFollowsTheGroupsAndWords() {
        QTextDocument document;
        document.setHtml(RtfToHtml(Sample));

        const QTextCharFormat title = FormatOf(document, QStringLiteral("Bevezetés"));
        QCOMPARE(title.fontWeight(), int(QFont::Bold));
        QCOMPARE(title.fontPointSize(), 16.0); // \fs32 is 32 half-points
        QVERIFY(document.find(QStringLiteral("Bevezetés"))
                    .block()
                    .blockFormat()
                    .alignment()
                    .testFlag(Qt::AlignHCenter));

        const QTextCharFormat normal = FormatOf(document, QStringLiteral("Normál"));
        QVERIFY(normal.fontWeight() != int(QFont::Bold));
        QVERIFY(!normal.fontItalic());
        QCOMPARE(normal.fontPointSize(), 12.0);
        QCOMPARE(normal.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QVERIFY(document.find(QStringLiteral("Normál"))
                    .block()
                    .blockFormat()
                    .alignment()
                    .testFlag(Qt::AlignLeft));

        QVERIFY(FormatOf(document, QStringLiteral("dőlt")).fontItalic());
        QVERIFY(FormatOf(document, QStringLiteral("alá")).fontUnderline());
        QVERIFY(!FormatOf(document, QStringLiteral("piros")).fontUnderline());
        QCOMPARE(FormatOf(document, QStringLiteral("piros")).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(FormatOf(document, QStringLiteral("Times")).fontFamilies().toStringList().value(0),
                 QStringLiteral("Times New Roman"));
    }

    // \fsN counts half-points: odd numbers give half-point sizes. Sizes above 200 pt are held at
    // 200 pt; 0 or a negative size stands for the default 12 pt.
    void fontSizes_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<qreal>("points");
        QTest::newRow("half point") << QByteArray("\\fs25") << 12.5;
        QTest::newRow("small half point") << QByteArray("\\fs17") << 8.5;
        QTest::newRow("whole point") << QByteArray("\\fs36") << 18.0;
        QTest::newRow("largest size") << QByteArray("\\fs400") << 200.0;
        QTest::newRow("just above the largest") << QByteArray("\\fs401") << 200.0;
        QTest::newRow("far above the largest") << QByteArray("\\fs999") << 200.0;
        QTest::newRow("zero is the default") << QByteArray("\\fs0") << 12.0;
        QTest::newRow("negative is the default") << QByteArray("\\fs-30") << 12.0;
    }

    void fontSizes() {
        QFETCH(QByteArray, control);
        QFETCH(qreal, points);
        QTextDocument document;
        document.setHtml(RtfToHtml("{\\rtf1 before {" + control + " sized} after}"));
        QCOMPARE(FormatOf(document, QStringLiteral("sized")).fontPointSize(), points);
        QCOMPARE(FormatOf(document, QStringLiteral("after")).fontPointSize(), 12.0);
    }

    // \li indents every line of a paragraph, \fi its first line from there; \pard ends both.
    // In twips: 15 to the pixel.
    void paragraphIndents_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<qreal>("leftMargin");
        QTest::addColumn<qreal>("firstLineIndent");
        QTest::newRow("left indent") << QByteArray("{\\rtf1\\li720 target}") << 48.0 << 0.0;
        QTest::newRow("first line further in") << QByteArray("{\\rtf1\\li720\\fi360 target}") << 48.0 << 24.0;
        QTest::newRow("first line only") << QByteArray("{\\rtf1\\fi300 target}") << 0.0 << 20.0;
        QTest::newRow("hanging first line without a tab")
            << QByteArray("{\\rtf1\\li720\\fi-360 target}") << 48.0 << -24.0;
        QTest::newRow("indents carry over to the next paragraph")
            << QByteArray("{\\rtf1\\li720 a\\par target}") << 48.0 << 0.0;
        QTest::newRow("pard ends them")
            << QByteArray("{\\rtf1\\li720\\fi360 a\\par\\pard target}") << 0.0 << 0.0;
        QTest::newRow("a group end restores them")
            << QByteArray("{\\rtf1{\\li720 a\\par}target}") << 0.0 << 0.0;
        QTest::newRow("no line starts left of the edge")
            << QByteArray("{\\rtf1\\li-720\\fi-360 target}") << 0.0 << 0.0;
        QTest::newRow("hanging past the edge stops at it")
            << QByteArray("{\\rtf1\\li300\\fi-900 target}") << 20.0 << -20.0;
    }

    void paragraphIndents() {
        QFETCH(QByteArray, rtf);
        QFETCH(qreal, leftMargin);
        QFETCH(qreal, firstLineIndent);
        QTextDocument document;
        document.setHtml(RtfToHtml(rtf));
        const QTextBlockFormat format = document.find(QStringLiteral("target")).blockFormat();
        QCOMPARE(format.leftMargin(), leftMargin);
        QCOMPARE(format.textIndent(), firstLineIndent);
    }

    // A bullet item as the help documents write it: in a hanging paragraph the first tab moves to
    // the left indent, so the bullet stands in the margin and every wrapped line of the text
    // starts where the first one does.
    void hangingParagraphWrapsUnderItsText_data() {
        QTest::addColumn<QByteArray>("indents");
        QTest::addColumn<qreal>("bulletLeft");
        QTest::addColumn<qreal>("textLeft");
        QTest::newRow("bullet at the edge") << QByteArray("\\li360\\fi-360") << 0.0 << 24.0;
        QTest::newRow("bullet indented") << QByteArray("\\li720\\fi-360") << 24.0 << 48.0;
    }

    void hangingParagraphWrapsUnderItsText() {
        QFETCH(QByteArray, indents);
        QFETCH(qreal, bulletLeft);
        QFETCH(qreal, textLeft);
        const QByteArray words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                 "omicron pi rho sigma tau upsilon phi chi psi omega";
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setHtml(RtfToHtml("{\\rtf1 before\\par\\pard" + indents + " \\bullet\\tab " + words +
                                   "\\par\\pard after}"));
        document.setTextWidth(250);

        const QList<qreal> bullet = LineStarts(document, QStringLiteral("\u2022"));
        QCOMPARE(bullet.size(), 1);
        QCOMPARE(bullet.first(), bulletLeft);
        const QList<qreal> text = LineStarts(document, QStringLiteral("alpha"));
        QVERIFY2(text.size() >= 3, "the item wraps");
        for (qreal start : text)
            QCOMPARE(start, textLeft);
        QVERIFY(!document.find(QStringLiteral("\u2022")).block().text().contains(QStringLiteral("alpha")));
        QCOMPARE(LineStarts(document, QStringLiteral("after")), QList<qreal>{0.0});
        QCOMPARE(LineStarts(document, QStringLiteral("before")), QList<qreal>{0.0});
        QVERIFY(document.toPlainText().contains(QStringLiteral("alpha beta")));
    }

    void groupEndRestoresAndPlainResets() {
        QTextDocument document;
        document.setHtml(RtfToHtml("{\\rtf1 {\\b\\i\\ul\\fs40 inner}outer \\b\\i bold\\plain plain}"));
        const QTextCharFormat inner = FormatOf(document, QStringLiteral("inner"));
        QCOMPARE(inner.fontWeight(), int(QFont::Bold));
        QVERIFY(inner.fontItalic() && inner.fontUnderline());
        QCOMPARE(inner.fontPointSize(), 20.0);
        const QTextCharFormat outer = FormatOf(document, QStringLiteral("outer"));
        QVERIFY(outer.fontWeight() != int(QFont::Bold));
        QVERIFY(!outer.fontItalic() && !outer.fontUnderline());
        QCOMPARE(outer.fontPointSize(), 12.0);
        QCOMPARE(FormatOf(document, QStringLiteral("bold")).fontWeight(), int(QFont::Bold));
        QVERIFY(FormatOf(document, QStringLiteral("plain")).fontWeight() != int(QFont::Bold));
        QVERIFY(!FormatOf(document, QStringLiteral("plain")).fontItalic());
    }

    void truncatedDocumentKeepsWhatWasRead() {
        // Cut inside the second paragraph's underlined word: the groups never close.
        const QByteArray cut = Sample.left(Sample.indexOf("\\'fazott"));
        QTextDocument document;
        document.setHtml(RtfToHtml(cut));
        QCOMPARE(document.toPlainText(), QStringLiteral("Bevezetés\nNormál dőlt aláh"));
        QVERIFY(FormatOf(document, QStringLiteral("aláh")).fontUnderline());
    }

    void everyPrefixOfTheSampleIsRead() {
        // Every cut point, inside words, numbers, escapes and tables alike.
        for (qsizetype length = 0; length <= Sample.size(); ++length) {
            const QString html = RtfToHtml(Sample.left(length));
            QVERIFY2(html.startsWith(QStringLiteral("<html>")) && html.endsWith(QStringLiteral("</html>")),
                     qPrintable(QString::number(length)));
        }
    }

    void malformedInput_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("very deep groups") << (QByteArray(200000, '{') + "x" + QByteArray(200000, '}')) << "x";
        QTest::newRow("unmatched closing braces") << (QByteArray(1000, '}') + "y") << "y";
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 z\\") << "z";
        QTest::newRow("broken hex escape") << QByteArray("{\\rtf1 a\\'g1b\\'") << "ag1b";
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999\\cf99999999999\\uc99999999999\\u99999999999 {q}}")
            << "q";
        QTest::newRow("binary length past the end") << QByteArray("{\\rtf1 a\\bin999999999 bc") << "a";
        QTest::newRow("font table without end") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
        QTest::newRow("control characters in text") << QByteArray("{\\rtf1 a\x01\x02\x1f"
                                                                  "b}")
                                                    << "ab";
        QTest::newRow("overlong control word")
            << (QByteArray("{\\rtf1 \\") + QByteArray(5000, 'a') + " t}") << "t";
        QTest::newRow("empty input") << QByteArray() << "";
    }

    void malformedInput() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expectedText);
        QCOMPARE(PlainText(rtf).trimmed(), expectedText);
    }

    // Unicode escapes name UTF-16 code units; only a high half directly followed by its low
    // half in the same run makes a character, any other half becomes U+FFFD.
    void surrogateHalves_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expectedText");
        const QString replacement(QChar::ReplacementCharacter);
        QTest::newRow("a pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}")
                                << QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("high half alone") << QByteArray("{\\rtf1 a\\u-10240?b}") << "a" + replacement + "b";
        QTest::newRow("low half alone") << QByteArray("{\\rtf1 x\\u-8704?y}") << "x" + replacement + "y";
        QTest::newRow("high half by a positive number")
            << QByteArray("{\\rtf1 \\u55555?x}") << replacement + "x";
        QTest::newRow("high half at the end") << QByteArray("{\\rtf1 a\\u-10179?}") << "a" + replacement;
        QTest::newRow("a pair split by a change of format")
            << QByteArray("{\\rtf1 \\u-10179?\\b\\u-8704?}") << replacement + replacement;
    }

    void surrogateHalves() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expectedText);
        const QString html = RtfToHtml(rtf);
        QVERIFY(QStringView(html).isValidUtf16());
        QCOMPARE(PlainText(rtf).trimmed(), expectedText);
    }
};

QTEST_MAIN(RtfReaderTest)
#include "RtfReaderTest.moc"
