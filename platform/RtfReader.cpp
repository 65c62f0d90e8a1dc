#include "platform/RtfReader.h"

#include "platform/CodePage1250.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Groups nested deeper than this are read with the state of the deepest one kept, so a hostile
// document of a million "{" costs no memory.
constexpr int MaxGroupDepth = 256;
constexpr int DefaultFontSizeHalfPoints = 24; // 12 pt, the RTF default
constexpr int MaxFontSizeHalfPoints = 400;    // 200 pt, far above any document's need
constexpr int MaxIndentTwips = 31680;         // 22 inches, wider than any page
constexpr int TwipsPerPixel = 15;             // 1440 twips to the inch, 96 pixels to the inch

enum class Destination {
    Text,       // shown
    Skip,       // ignorable or not text: nothing of it is shown
    FontTable,  // \fonttbl: font names by number
    ColourTable // \colortbl: colours by index
};

enum class Alignment { Left, Centre, Right, Justify };

// Character formatting; compared to decide where a span ends.
struct CharFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Hidden = false;
    int SizeHalfPoints = DefaultFontSizeHalfPoints;
    int Font = -1;  // number in the font table, -1 for none
    int Colour = 0; // index in the colour table, 0 is the automatic colour
    bool operator==(const CharFormat&) const = default;
};

struct GroupState {
    CharFormat Format;
    Alignment Align = Alignment::Left;
    int LeftIndentTwips = 0;  // \li: every line of the paragraph
    int FirstIndentTwips = 0; // \fi: the first line, relative to \li; negative for a hanging one
    Destination Dest = Destination::Text;
    int UnicodeSkip = 1; // \ucN: fallback characters that follow each \uN
};

// The words that open a destination whose content is not document text.
const QSet<QByteArray>& SkippedDestinations() {
    static const QSet<QByteArray> words{"stylesheet",   "info",
                                        "pict",         "header",
                                        "headerl",      "headerr",
                                        "headerf",      "footer",
                                        "footerl",      "footerr",
                                        "footerf",      "object",
                                        "fldinst",      "filetbl",
                                        "revtbl",       "rsidtbl",
                                        "listtable",    "listoverridetable",
                                        "latentstyles", "themedata",
                                        "datastore",    "colorschememapping",
                                        "xmlnstbl",     "generator",
                                        "author",       "operator",
                                        "title",        "subject",
                                        "company",      "creatim",
                                        "revtim",       "printim",
                                        "buptim",       "doccomm",
                                        "keywords",     "comment",
                                        "nonshppict",   "bkmkstart",
                                        "bkmkend",      "template",
                                        "userprops",    "falt",
                                        "panose",       "mmathPr",
                                        "shp",          "shpinst"};
    return words;
}

QString HtmlEscaped(QChar c) {
    switch (c.unicode()) {
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'&':
        return QStringLiteral("&amp;");
    case u'"':
        return QStringLiteral("&quot;");
    default:
        return QString(c);
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class RtfToHtmlConverter {
public:
    explicit RtfToHtmlConverter(const QByteArray& rtf) : Input(rtf) {}

    QString Run() {
        while (Position < Input.size()) {
            const char c = Input[Position++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            case '\r':
            case '\n':
                break; // line breaks of the file are not text
            default:
                if (SkipFallback())
                    break;
                if (c == '\t')
                    AddTab();
                else if (uchar(c) >= 0x20)
                    AddText(QChar(CodePage1250ToUnicode(uchar(c))));
                break;
            }
        }
        // A truncated document ends its open paragraph as if the groups had been closed.
        EndParagraph(false);
        return QStringLiteral("<html><body style=\"font-size:12pt\">") + Body +
               QStringLiteral("</body></html>");
    }

private:
    // --- groups ---------------------------------------------------------------------------
    void OpenGroup() {
        FallbackToSkip = 0;
        if (int(Stack.size()) >= MaxGroupDepth) {
            ++OverflowDepth;
            return;
        }
        Stack.push_back(State);
        DestinationWordAllowed = true;
    }

    void CloseGroup() {
        FallbackToSkip = 0;
        if (OverflowDepth > 0) {
            --OverflowDepth;
            return;
        }
        if (Stack.empty())
            return; // an unmatched "}" is ignored
        if (State.Dest == Destination::FontTable)
            StoreFontName();
        if (Stack.size() == 1)
            EndParagraph(false); // the document's last paragraph keeps the properties it was written with
        State = Stack.back();
        Stack.pop_back();
    }

    // --- control words and symbols -------------------------------------------------------
    void ReadControl() {
        if (Position >= Input.size())
            return;
        const char c = Input[Position];
        if (!IsLetter(c)) {
            ++Position;
            ReadControlSymbol(c);
            return;
        }
        const qsizetype start = Position;
        while (Position < Input.size() && IsLetter(Input[Position]))
            ++Position;
        // No known word is longer than 32 letters; a longer one is unknown and skipped whole.
        const QByteArray word = Input.mid(start, std::min<qsizetype>(Position - start, 33));
        std::optional<int64_t> parameter;
        bool negative = false;
        if (Position < Input.size() && Input[Position] == '-' && Position + 1 < Input.size() &&
            IsDigit(Input[Position + 1])) {
            negative = true;
            ++Position;
        }
        if (Position < Input.size() && IsDigit(Input[Position])) {
            int64_t value = 0;
            int digits = 0;
            while (Position < Input.size() && IsDigit(Input[Position])) {
                if (digits++ < 10)
                    value = value * 10 + (Input[Position] - '0');
                ++Position;
            }
            parameter = negative ? -value : value;
        }
        if (Position < Input.size() && Input[Position] == ' ')
            ++Position; // the delimiting blank belongs to the control word
        if (word != "bin" && SkipFallback())
            return;
        ControlWord(word, parameter);
    }

    void ReadControlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (!SkipFallback())
                AddText(QChar(char16_t(c)));
            break;
        case '\'': {
            int value = -1;
            if (Position + 1 < Input.size()) {
                const int high = HexValue(Input[Position]);
                const int low = HexValue(Input[Position + 1]);
                if (high >= 0 && low >= 0) {
                    value = high * 16 + low;
                    Position += 2;
                }
            }
            if (SkipFallback() || value < 0)
                break;
            if (State.Dest == Destination::FontTable)
                FontName += QChar(CodePage1250ToUnicode(uchar(value)));
            else
                AddText(QChar(CodePage1250ToUnicode(uchar(value))));
            break;
        }
        case '*':
            // An ignorable destination: its group is skipped unless the reader knows the word,
            // and this reader shows none of the ignorable ones.
            State.Dest = Destination::Skip;
            break;
        case '~':
            if (!SkipFallback())
                AddText(QChar(u'\u00A0'));
            break;
        case '_':
            if (!SkipFallback())
                AddText(QChar(u'\u2011'));
            break;
        case '\r':
        case '\n':
            if (!SkipFallback())
                EndParagraph(true);
            break;
        default:
            SkipFallback(); // "\-" (optional hyphen), "\|", "\:" and unknown symbols show nothing
            break;
        }
    }

    void ControlWord(const QByteArray& word, std::optional<int64_t> parameter) {
        const bool firstInGroup = DestinationWordAllowed;
        DestinationWordAllowed = false;
        const auto on = [&] { return !parameter || *parameter != 0; };
        const int value = parameter ? int(std::clamp<int64_t>(*parameter, -1'000'000'000, 1'000'000'000)) : 0;

        if (word == "par") {
            EndParagraph(true);
        } else if (word == "line") {
            AddMarkup(QStringLiteral("<br>"));
            if (State.Dest == Destination::Text)
                LineBroken = true;
        } else if (word == "tab") {
            AddTab();
        } else if (word == "b") {
            State.Format.Bold = on();
        } else if (word == "i") {
            State.Format.Italic = on();
        } else if (word == "ul") {
            State.Format.Underline = on();
        } else if (word == "ulnone") {
            State.Format.Underline = false;
        } else if (word == "v") {
            State.Format.Hidden = on();
        } else if (word == "plain") {
            State.Format = CharFormat{};
            State.Format.Font = DefaultFont;
        } else if (word == "pard") {
            State.Align = Alignment::Left;
            State.LeftIndentTwips = 0;
            State.FirstIndentTwips = 0;
        } else if (word == "li") {
            State.LeftIndentTwips = std::clamp(value, -MaxIndentTwips, MaxIndentTwips);
        } else if (word == "fi") {
            State.FirstIndentTwips = std::clamp(value, -MaxIndentTwips, MaxIndentTwips);
        } else if (word == "ql") {
            State.Align = Alignment::Left;
        } else if (word == "qc") {
            State.Align = Alignment::Centre;
        } else if (word == "qr") {
            State.Align = Alignment::Right;
        } else if (word == "qj") {
            State.Align = Alignment::Justify;
        } else if (word == "fs") {
            State.Format.SizeHalfPoints =
                value > 0 ? std::min(value, MaxFontSizeHalfPoints) : DefaultFontSizeHalfPoints;
        } else if (word == "f") {
            if (State.Dest == Destination::FontTable)
                FontNumber = value;
            else
                State.Format.Font = value;
        } else if (word == "deff") {
            DefaultFont = value;
            State.Format.Font = value;
        } else if (word == "cf") {
            State.Format.Colour = value;
        } else if (word == "uc") {
            State.UnicodeSkip = std::clamp(value, 0, 16);
        } else if (word == "u") {
            // A signed 16-bit number; negative values stand for code units above 32767.
            const int unit = value < 0 ? value + 65536 : value;
            if (unit >= 0 && unit <= 0xFFFF && State.Dest == Destination::Text)
                AddText(QChar(char16_t(unit)));
            else if (unit >= 0 && unit <= 0xFFFF && State.Dest == Destination::FontTable)
                FontName += QChar(char16_t(unit)).isSurrogate() ? QChar(QChar::ReplacementCharacter)
                                                                : QChar(char16_t(unit));
            FallbackToSkip = State.UnicodeSkip;
        } else if (word == "bin") {
            // Binary data of the given length: never text.
            const int64_t length = std::clamp<int64_t>(parameter.value_or(0), 0, Input.size() - Position);
            Position += qsizetype(length);
        } else if (word == "fonttbl") {
            State.Dest = Destination::FontTable;
            FontNumber = -1;
            FontName.clear();
        } else if (word == "colortbl") {
            State.Dest = Destination::ColourTable;
            Colours.clear();
            Red = Green = Blue = 0;
            ColourGiven = false;
        } else if (word == "red" || word == "green" || word == "blue") {
            const int component = std::clamp(value, 0, 255);
            (word == "red" ? Red : word == "green" ? Green : Blue) = component;
            ColourGiven = true;
        } else if (word == "emdash") {
            AddText(QChar(u'\u2014'));
        } else if (word == "endash") {
            AddText(QChar(u'\u2013'));
        } else if (word == "bullet") {
            AddText(QChar(u'\u2022'));
        } else if (word == "lquote") {
            AddText(QChar(u'\u2018'));
        } else if (word == "rquote") {
            AddText(QChar(u'\u2019'));
        } else if (word == "ldblquote") {
            AddText(QChar(u'\u201C'));
        } else if (word == "rdblquote") {
            AddText(QChar(u'\u201D'));
        } else if (SkippedDestinations().contains(word) && firstInGroup) {
            State.Dest = Destination::Skip;
        }
        // Every other control word is skipped: it changes nothing that is shown.
    }

    // Consumes one fallback character after \uN; true when the current token was one.
    bool SkipFallback() {
        if (FallbackToSkip <= 0)
            return false;
        --FallbackToSkip;
        return true;
    }

    // --- tables ---------------------------------------------------------------------------
    void StoreFontName() {
        QString name = FontName.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        if (FontNumber >= 0 && !name.isEmpty())
            Fonts.insert(FontNumber, name.trimmed());
        FontName.clear();
    }

    void TableText(QChar c) {
        if (State.Dest == Destination::FontTable) {
            FontName += c;
            if (c == u';') {
                StoreFontName();
                FontNumber = -1;
            }
        } else if (State.Dest == Destination::ColourTable && c == u';') {
            // The first entry is usually empty: the automatic colour.
            Colours.push_back(ColourGiven ? std::optional<QColor>(QColor(Red, Green, Blue)) : std::nullopt);
            Red = Green = Blue = 0;
            ColourGiven = false;
        }
    }

    // --- output ---------------------------------------------------------------------------
    void AddText(QChar c) {
        if (State.Dest != Destination::Text) {
            TableText(c);
            return;
        }
        if (State.Format.Hidden)
            return;
        if (!(State.Format == RunFormat))
            FlushRun();
        RunFormat = State.Format;
        if (c.isLowSurrogate()) {
            RunText += HighPending ? c : QChar(QChar::ReplacementCharacter);
            HighPending = false;
            return;
        }
        SettleSurrogate();
        RunText += HtmlEscaped(c);
        HighPending = c.isHighSurrogate();
    }

    // A high surrogate waits at the end of the run for its low half; anything else that follows,
    // and the end of the run, turn it into U+FFFD, so the answer is always well-formed UTF-16.
    void SettleSurrogate() {
        if (HighPending)
            RunText.back() = QChar(QChar::ReplacementCharacter);
        HighPending = false;
    }

    void AddTab() {
        // In a paragraph whose first line hangs out to the left, the first tab of that line
        // moves to the left indent, as in a word processor: what stands before it (a bullet)
        // hangs in the margin and every line of the text after it starts at the indent.
        if (State.Dest == Destination::Text && !State.Format.Hidden && State.FirstIndentTwips < 0 &&
            !HasHangingMarker && !LineBroken) {
            FlushRun();
            HangingMarker = Paragraph;
            Paragraph.clear();
            HasHangingMarker = true;
            return;
        }
        // Rich text in Qt has no tab stops outside pre-formatted text; four fixed blanks stand in.
        AddMarkup(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    }

    void AddMarkup(const QString& markup) {
        if (State.Dest != Destination::Text || State.Format.Hidden)
            return;
        if (!(State.Format == RunFormat))
            FlushRun();
        RunFormat = State.Format;
        SettleSurrogate();
        RunText += markup;
    }

    QString SpanStyle(const CharFormat& format) const {
        QString style = QStringLiteral("font-size:%1pt").arg(format.SizeHalfPoints / 2.0);
        if (format.Bold)
            style += QStringLiteral("; font-weight:bold");
        if (format.Italic)
            style += QStringLiteral("; font-style:italic");
        if (format.Underline)
            style += QStringLiteral("; text-decoration:underline");
        if (format.Colour > 0 && format.Colour < Colours.size() && Colours[format.Colour])
            style += QStringLiteral("; color:") + Colours[format.Colour]->name();
        const auto font = Fonts.constFind(format.Font);
        if (font != Fonts.constEnd()) {
            QString family = *font;
            family.remove(u'\'').remove(u'"').remove(u';').remove(u'<').remove(u'>').remove(u'&');
            style += QStringLiteral("; font-family:'") + family + u'\'';
        }
        return style;
    }

    void FlushRun() {
        SettleSurrogate();
        if (RunText.isEmpty())
            return;
        Paragraph += QStringLiteral("<span style=\"") + SpanStyle(RunFormat) + QStringLiteral("\">") +
                     RunText + QStringLiteral("</span>");
        RunText.clear();
    }

    // Ends the paragraph being collected; an empty one still takes a line when explicit.
    void EndParagraph(bool explicitBreak) {
        if (explicitBreak && State.Dest != Destination::Text)
            return; // a \par inside a table or a skipped destination is not the document's
        FlushRun();
        if (Paragraph.isEmpty() && !HasHangingMarker && !explicitBreak)
            return;
        // Pixels from the left edge to the paragraph's lines and to its first line; neither
        // reaches left of the edge.
        const int left = std::max(0, State.LeftIndentTwips) / TwipsPerPixel;
        const int first =
            std::max(0, std::max(0, State.LeftIndentTwips) + State.FirstIndentTwips) / TwipsPerPixel;
        static const char* const Align[] = {"left", "center", "right", "justify"};
        const QLatin1String align(Align[int(State.Align)]);
        const QString text = Paragraph.isEmpty() ? QStringLiteral("&nbsp;") : Paragraph;
        if (HasHangingMarker) {
            // The hanging part in a cell as wide as the hang, the text in the cell beside it.
            Body +=
                QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
                               "style=\"margin-top:0; margin-bottom:0; margin-left:%1px\">"
                               "<tr><td width=\"%2\"><p style=\"margin-top:0; margin-bottom:0\">%3</p></td>"
                               "<td><p style=\"margin-top:0; margin-bottom:0\" align=\"%4\">%5</p></td>"
                               "</tr></table>\n")
                    .arg(first)
                    .arg(left - first)
                    .arg(HangingMarker.isEmpty() ? QStringLiteral("&nbsp;") : HangingMarker, align, text);
        } else {
            Body += QStringLiteral("<p style=\"margin-top:0; margin-bottom:0; margin-left:%1px; "
                                   "text-indent:%2px\" align=\"%3\">%4</p>\n")
                        .arg(left)
                        .arg(first - left)
                        .arg(align, text);
        }
        Paragraph.clear();
        HangingMarker.clear();
        HasHangingMarker = false;
        LineBroken = false;
    }

    const QByteArray& Input;
    qsizetype Position = 0;

    GroupState State;
    std::vector<GroupState> Stack;
    int OverflowDepth = 0;
    bool DestinationWordAllowed = false;
    int FallbackToSkip = 0;

    int DefaultFont = -1;
    QMap<int, QString> Fonts;
    int FontNumber = -1;
    QString FontName;

    QList<std::optional<QColor>> Colours;
    int Red = 0, Green = 0, Blue = 0;
    bool ColourGiven = false;

    CharFormat RunFormat;
    QString RunText;
    bool HighPending = false; // RunText ends with a high surrogate still waiting for its low half
    QString Paragraph;
    QString HangingMarker;         // the first line's text before its tab, in a hanging paragraph
    bool HasHangingMarker = false; // that tab has been met in the paragraph being collected
    bool LineBroken = false;       // the paragraph being collected has a \line: past its first line
    QString Body;
};

} // namespace

QString RtfToHtml(const QByteArray& rtf) {
    return RtfToHtmlConverter(rtf).Run();
}
