#include "spectrumfile/SpectrumText.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

QString TrimmedDecimal(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals); // QString::number ignores the locale
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QString SecondsText(double seconds) {
    return TrimmedDecimal(seconds, 3);
}

QString DateTimeWithOffset(const QDateTime& time) {
    const int offsetMinutes = time.offsetFromUtc() / 60;
    const int magnitude = std::abs(offsetMinutes);
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offsetMinutes < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(magnitude / 60, 2, 10, QChar(u'0'))
               .arg(magnitude % 60, 2, 10, QChar(u'0'));
}

std::string CountsText(const SpectrumRecord& record, const char* separator) {
    const std::string_view between(separator);
    std::string text;
    text.reserve(record.Counts.size() * (8 + between.size()));
    char digits[24];
    for (const uint64_t count : record.Counts) {
        char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
        text.append(digits, end);
        text.append(between);
    }
    return text;
}
