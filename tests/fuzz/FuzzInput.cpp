#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

QString TextFromBytes(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QStringList SplitIntoParts(const QString& text, int count) {
    QStringList parts;
    qsizetype start = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            parts << text.mid(start);
            start = text.size();
            while (parts.size() < count)
                parts << QString();
            return parts;
        }
        parts << text.mid(start, end - start);
        start = end + 1;
    }
    parts << text.mid(start);
    return parts;
}

bool IsWellFormedUtf16(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

void InvariantFailed(const char* invariant, const QString& detail) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n*** %s\n", invariant, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}
