#include "spectrumfile/StartTimeText.h"

#include <vector>

namespace {

// One field of a date: its digits (or a month's name) and what follows it.
struct Field {
    QStringView Text;
    bool Digits = false;
};

bool AllDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int Number(QStringView digits) {
    int value = 0;
    for (const QChar c : digits.left(6))
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

int FullYear(QStringView digits) {
    const int year = Number(digits);
    if (digits.size() > 2)
        return year;
    return year <= 69 ? 2000 + year : 1900 + year;
}

// "01/12/2014", "2014-01-12", "17-Sep-2012", "2025.03.07.": the date, or an invalid one.
QDate DateOf(QStringView text) {
    if (text.endsWith(u'.'))
        text.chop(1); // the Hungarian order ends the date with a point
    QChar separator;
    for (const QChar c : {QChar(u'/'), QChar(u'-'), QChar(u'.')}) {
        if (text.contains(c)) {
            separator = c;
            break;
        }
    }
    if (separator.isNull())
        return {};
    const QList<QStringView> parts = text.split(separator);
    if (parts.size() != 3)
        return {};
    const bool digits[3] = {AllDigits(parts[0]), AllDigits(parts[1]), AllDigits(parts[2])};
    if (digits[0] && !digits[1] && digits[2]) { // 17-Sep-2012
        const int month = MonthOfName(parts[1]);
        return month == 0 || parts[0].size() > 2 ? QDate()
                                                 : QDate(FullYear(parts[2]), month, Number(parts[0]));
    }
    if (!digits[0] || !digits[1] || !digits[2])
        return {};
    if (parts[0].size() == 4) // 2014-01-12, 2025.03.07
        return QDate(Number(parts[0]), Number(parts[1]), Number(parts[2]));
    if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4))
        return {};
    const int first = Number(parts[0]);
    const int second = Number(parts[1]);
    const int year = FullYear(parts[2]);
    // Slashes are the US order of IAEA SPE (month first) unless the first cannot be a month;
    // points and hyphens are the European order (day first).
    if (separator == u'/' && first <= 12)
        return QDate(year, first, second);
    return QDate(year, second, first);
}

// "3:12:28", "13:41:07.0", "9:05", with "PM" given apart; the time, or an invalid one.
QTime TimeOf(QStringView text, int meridiem) {
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    QStringView seconds = parts.size() == 3 ? parts[2] : QStringView(u"0");
    QStringView fraction;
    if (const qsizetype point = seconds.indexOf(u'.'); point >= 0) {
        fraction = seconds.mid(point + 1);
        seconds = seconds.left(point);
        if (!fraction.isEmpty() && !AllDigits(fraction))
            return {};
    }
    if (!AllDigits(parts[0]) || !AllDigits(parts[1]) || !AllDigits(seconds) || parts[0].size() > 2 ||
        parts[1].size() != 2 || seconds.size() > 2)
        return {};
    int hour = Number(parts[0]);
    if (meridiem != 0) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (meridiem > 0 ? 12 : 0);
    }
    const int milliseconds = Number(QStringView(fraction.toString() + QStringLiteral("000")).left(3));
    return QTime(hour, Number(parts[1]), Number(seconds), milliseconds);
}

// "AM", "pm", "a.m.", "P.M.": -1 for the morning, 1 for the afternoon, 0 for anything else.
int MeridiemOf(QStringView word) {
    QString letters;
    for (const QChar c : word) {
        if (c != u'.')
            letters += c.toLower();
    }
    if (letters == QLatin1String("am"))
        return -1;
    if (letters == QLatin1String("pm"))
        return 1;
    return 0;
}

// "Z", "+01:00", "+0100", "-05": the offset in seconds, or nothing.
std::optional<int> OffsetOf(QStringView text) {
    if (text == u"Z" || text == u"z")
        return 0;
    if (text.size() < 3 || (text[0] != u'+' && text[0] != u'-'))
        return std::nullopt;
    QString digits = text.mid(1).toString().remove(u':');
    if ((digits.size() != 2 && digits.size() != 4) || !AllDigits(digits))
        return std::nullopt;
    const int hours = Number(QStringView(digits).left(2));
    const int minutes = digits.size() == 4 ? Number(QStringView(digits).mid(2)) : 0;
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    return (text[0] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
}

} // namespace

int MonthOfName(QStringView name) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() != 3)
        return 0;
    const QString lowered = name.toString().toLower();
    for (int m = 0; m < 12; ++m) {
        if (lowered == QLatin1String(names[m]))
            return m + 1;
    }
    return 0;
}

std::optional<QDateTime> ParseStartTime(QStringView raw) {
    const QStringView text = raw.trimmed();
    if (text.isEmpty() || text.size() > 64)
        return std::nullopt;
    const QDateTime iso = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    // The words: the date, the time with any offset glued to it, AM/PM, an offset.
    QString spaced = text.toString();
    const qsizetype t = spaced.indexOf(u'T');
    if (t > 0 && t + 1 < spaced.size() && spaced[t - 1].isDigit() && spaced[t + 1].isDigit())
        spaced[t] = u' ';
    std::vector<QString> words;
    for (const QStringView word : QStringView(spaced).split(u' ', Qt::SkipEmptyParts))
        words.push_back(word.toString());
    if (words.empty() || words.size() > 4)
        return std::nullopt;
    const QDate date = DateOf(words[0]);
    if (!date.isValid())
        return std::nullopt;
    if (words.size() == 1)
        return QDateTime(date, QTime(0, 0));
    QString clock = words[1];
    std::optional<int> offset;
    bool zulu = false;
    // A zone glued to the time: 15:12:28Z, 15:12:28+01:00.
    for (qsizetype i = 1; i < clock.size(); ++i) {
        if (clock[i] == u'Z' || clock[i] == u'z' || clock[i] == u'+' || clock[i] == u'-') {
            zulu = clock[i] == u'Z' || clock[i] == u'z';
            offset = OffsetOf(QStringView(clock).mid(i));
            if (!offset)
                return std::nullopt;
            clock.truncate(i);
            break;
        }
    }
    int meridiem = 0;
    // "3:12:28PM": the clock's letters glued to it.
    if (clock.size() > 2 && clock.back().isLetter()) {
        qsizetype letters = clock.size();
        while (letters > 0 && (clock[letters - 1].isLetter() || clock[letters - 1] == u'.'))
            --letters;
        meridiem = MeridiemOf(QStringView(clock).mid(letters));
        if (meridiem == 0)
            return std::nullopt;
        clock.truncate(letters);
    }
    for (std::size_t w = 2; w < words.size(); ++w) {
        if (const int m = MeridiemOf(words[w]); m != 0 && meridiem == 0 && !offset) {
            meridiem = m;
        } else if (const std::optional<int> zone = OffsetOf(words[w]); zone && !offset) {
            offset = zone;
            zulu = words[w] == QLatin1String("Z") || words[w] == QLatin1String("z");
        } else {
            return std::nullopt;
        }
    }
    const QTime time = TimeOf(clock, meridiem);
    if (!time.isValid())
        return std::nullopt;
    if (offset)
        return *offset == 0 && zulu ? QDateTime(date, time, Qt::UTC)
                                    : QDateTime(date, time, Qt::OffsetFromUTC, *offset);
    return QDateTime(date, time);
}
