#include "spectrumfile/SpectrumFileMessage.h"

QString EnglishTemplate(SpectrumFileReason reason) {
    switch (reason) {
#define VELORIN_SPECTRUM_FILE_REASON(name, number, english)                                                  \
    case SpectrumFileReason::name:                                                                           \
        return QStringLiteral(english);
        VELORIN_SPECTRUM_FILE_REASONS(VELORIN_SPECTRUM_FILE_REASON)
#undef VELORIN_SPECTRUM_FILE_REASON
    }
    return {};
}

QString FillTemplate(const QString& text, const QStringList& args) {
    QString filled;
    filled.reserve(text.size() + 16 * args.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const qsizetype index = text[i + 1].unicode() - u'1';
            if (index < args.size()) {
                filled += args[index];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

QString MessageText(const SpectrumFileMessage& message, const SpectrumFileTexts& texts) {
    return FillTemplate(texts ? texts(message.Reason) : EnglishTemplate(message.Reason), message.Args);
}

QString EnglishText(const SpectrumFileMessage& message) {
    return FillTemplate(EnglishTemplate(message.Reason), message.Args);
}
