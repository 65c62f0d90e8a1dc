#include "bench/DetectorSizeCheck.h"

namespace {
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

bool IsDecimalNumberText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;

    qsizetype mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

std::optional<double> CheckDetectorSize(const QString& text) {
    if (!IsDecimalNumberText(text))
        return std::nullopt;
    // The syntax is checked above; the C locale's "." is the program's separator.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value >= MinDetectorSizeCm && value <= MaxDetectorSizeCm))
        return std::nullopt;
    return value;
}
