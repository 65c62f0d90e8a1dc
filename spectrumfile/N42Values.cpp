#include "spectrumfile/N42Values.h"

#include "spectrumfile/CountsCollector.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/StartTimeText.h"

bool DurationSeconds(const QString& raw, const QString& element, bool live, double& seconds,
                     SpectrumFileMessage* why) {
    const QString text = raw.trimmed();
    const auto bad = [&] {
        return Refuse(why, SpectrumFileReason::N42DurationUnreadable, element, ShownWord(text));
    };
    if (text.startsWith(u'-'))
        return Refuse(why, live ? SpectrumFileReason::LiveTimeNegative : SpectrumFileReason::RealTimeNegative,
                      ShownWord(text));
    if (const std::optional<double> plain = ParseDecimal(QStringView(text))) {
        seconds = *plain;
    } else {
        if (!text.startsWith(u'P'))
            return bad();
        seconds = 0.0;
        bool inTime = false;
        bool any = false;
        QString units;
        qsizetype i = 1;
        while (i < text.size()) {
            if (text[i] == u'T') {
                if (inTime)
                    return bad();
                inTime = true;
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < text.size() && (text[i].isDigit() || text[i] == u'.'))
                ++i;
            if (i == start || i == text.size())
                return bad();
            const QChar unit = text[i];
            const QStringView number = QStringView(text).mid(start, i - start);
            const std::optional<double> value = ParseDecimal(number);
            ++i;
            double scale = 0.0;
            if (!inTime && unit == u'D')
                scale = 86400.0;
            else if (inTime && unit == u'H')
                scale = 3600.0;
            else if (inTime && unit == u'M')
                scale = 60.0;
            else if (inTime && unit == u'S')
                scale = 1.0;
            if (!value || scale == 0.0 || (number.contains(u'.') && unit != u'S') || units.contains(unit))
                return bad();
            units += unit;
            seconds += *value * scale;
            any = true;
        }
        if (!any)
            return bad();
    }
    if (const std::optional<SpectrumFileMessage> problem = TimeProblem(live, seconds, ShownWord(text)))
        return Refuse(why, *problem);
    return true;
}

bool DecodeChannels(const QString& text, bool countedZeroes, LoadedSpectrum& spectrum,
                    SpectrumFileMessage* why) {
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = begin + text.size();
    std::string word;
    const auto valueOf = [&](const char16_t* b, const char16_t* e) -> std::optional<CountValue> {
        word.clear();
        for (const char16_t* c = b; c != e; ++c) {
            if (*c > 0x7f)
                return std::nullopt;
            word.push_back(static_cast<char>(*c));
        }
        return ParseCountValue(word);
    };
    // First the number of channels and every value checked, nothing kept.
    uint64_t channels = 0;
    bool zeroRun = false;
    bool overflow = false;
    std::optional<SpectrumFileMessage> bad;
    ForEachWord(begin, end, [&](const char16_t* b, const char16_t* e) {
        const std::optional<CountValue> value = valueOf(b, e);
        // A run length is a whole number of channels.
        if (!value || (zeroRun && !value->Whole)) {
            bad = Message(SpectrumFileReason::CountUnreadable, channels, ShownWord(QStringView(b, e - b)));
            return false;
        }
        const bool zero = value->Whole && value->WholeValue == 0;
        // A counted zero stands for no channel itself: the run after it says how many.
        const uint64_t add = zeroRun ? value->WholeValue : countedZeroes && zero ? 0 : 1;
        zeroRun = countedZeroes && !zeroRun && zero;
        if (__builtin_add_overflow(channels, add, &channels))
            overflow = true;
        return !overflow;
    });
    if (bad)
        return Refuse(why, *bad);
    if (zeroRun)
        return Refuse(why, SpectrumFileReason::N42CountedZeroRun);
    if (overflow || channels > static_cast<uint64_t>(SpectrumFileMaxChannels))
        return Refuse(why, SpectrumFileReason::TooManyChannels,
                      overflow ? QStringLiteral("more than 18446744073709551615") : QString::number(channels),
                      SpectrumFileMaxChannels);
    CountsCollector counts;
    counts.Reserve(static_cast<std::size_t>(channels));
    zeroRun = false;
    ForEachWord(begin, end, [&](const char16_t* b, const char16_t* e) {
        const CountValue value = *valueOf(b, e);
        const bool zero = value.Whole && value.WholeValue == 0;
        if (zeroRun) {
            for (uint64_t c = 0; c < value.WholeValue; ++c)
                counts.Add(CountValue{}, QString());
        } else if (!(countedZeroes && zero)) {
            counts.Add(value, ShownWord(QStringView(b, e - b)));
        }
        zeroRun = countedZeroes && !zeroRun && zero;
        return true;
    });
    counts.MoveInto(spectrum);
    return true;
}

void TakeStartTime(const QString& text, LoadedSpectrum& spectrum) {
    const QString start = text.trimmed();
    if (const std::optional<QDateTime> time = ParseStartTime(start))
        spectrum.StartTime = *time;
    else
        spectrum.Notes.push_back(Message(SpectrumFileReason::NoteStartDropped, ShownWord(start)));
}

QString QuotedId(const QString& id) {
    return id.isEmpty() ? QStringLiteral("(no id)") : QStringLiteral("\"%1\"").arg(ShownWord(id));
}
