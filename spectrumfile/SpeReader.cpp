#include "spectrumfile/SpeReader.h"

#include <QSet>
#include <string_view>
#include <vector>

#include "spectrumfile/ReadNumbers.h"

namespace {

using Line = std::string_view;

// The sections this reader takes; each may appear once. The others (calibrations, regions,
// presets, the maker's own) are read past without keeping anything of them.
bool IsReadSection(const QByteArray& tag) {
    return tag == "$SPEC_ID:" || tag == "$SPEC_REM:" || tag == "$DATE_MEA:" || tag == "$MEAS_TIM:" ||
           tag == "$DATA:";
}

// The non-empty lines of one section's text, trimmed, handed to `line` in order until it
// returns false.
template <class Visit> void ForEachFilledLine(std::string_view body, Visit&& line) {
    while (!body.empty()) {
        const std::size_t newline = body.find('\n');
        const Line trimmed = TrimmedText(body.substr(0, newline));
        body = newline == std::string_view::npos ? std::string_view{} : body.substr(newline + 1);
        if (!trimmed.empty() && !line(trimmed))
            return;
    }
}

// The section's one non-empty line; nothing when it has none or several.
std::optional<Line> OnlyLine(std::string_view body) {
    std::optional<Line> only;
    int lines = 0;
    ForEachFilledLine(body, [&](Line line) {
        only = line;
        return ++lines < 2;
    });
    return lines == 1 ? only : std::nullopt;
}

std::vector<std::string_view> Words(Line line, std::size_t atMost) {
    std::vector<std::string_view> words;
    ForEachWord(line.data(), line.data() + line.size(), [&](const char* b, const char* e) {
        words.emplace_back(b, static_cast<std::size_t>(e - b));
        return words.size() <= atMost;
    });
    return words;
}

bool ReadTimes(std::string_view body, LoadedSpectrum& spectrum, QString* reason) {
    const std::optional<Line> line = OnlyLine(body);
    const std::vector<std::string_view> words = line ? Words(*line, 2) : std::vector<std::string_view>{};
    if (words.size() != 2)
        return Refuse(reason, QStringLiteral("$MEAS_TIM: does not hold one line 'live real'"));
    const char* names[] = {"live", "real"};
    std::optional<double> seconds[2];
    for (int i = 0; i < 2; ++i) {
        if (words[i].front() == '-')
            return Refuse(reason, QStringLiteral("the %1 time %2 is negative")
                                      .arg(QLatin1String(names[i]), ShownWord(words[i])));
        seconds[i] = ParseDecimal(words[i]);
        if (!seconds[i])
            return Refuse(reason, QStringLiteral("the %1 time '%2' is not a number of seconds")
                                      .arg(QLatin1String(names[i]), ShownWord(words[i])));
    }
    spectrum.LiveSeconds = seconds[0];
    spectrum.RealSeconds = seconds[1];
    return true;
}

bool ReadStart(std::string_view body, LoadedSpectrum& spectrum, QString* reason) {
    const std::optional<Line> line = OnlyLine(body);
    const QString text = line ? Utf8Text(*line) : QString();
    for (const QString& format :
         {QStringLiteral("MM/dd/yyyy HH:mm:ss"), QStringLiteral("M/d/yyyy H:mm:ss")}) {
        spectrum.StartTime = QDateTime::fromString(text, format);
        if (spectrum.StartTime.isValid())
            return true;
    }
    return Refuse(reason, QStringLiteral("$DATE_MEA: does not hold one start 'mm/dd/yyyy hh:mm:ss'"));
}

bool ReadRemarks(std::string_view body, LoadedSpectrum& spectrum, QString* reason) {
    bool tooMany = false;
    ForEachFilledLine(body, [&](Line line) {
        tooMany = spectrum.Remarks.size() == SpectrumFileMaxRemarks;
        if (!tooMany)
            spectrum.Remarks.append(Utf8Text(line));
        return !tooMany;
    });
    return tooMany ? Refuse(reason,
                            QStringLiteral("$SPEC_REM: holds more than %1 lines").arg(SpectrumFileMaxRemarks))
                   : true;
}

bool ReadData(std::string_view body, LoadedSpectrum& spectrum, QString* reason) {
    std::optional<Line> rangeLine;
    ForEachFilledLine(body, [&](Line line) {
        rangeLine = line;
        return false;
    });
    if (!rangeLine)
        return Refuse(reason, QStringLiteral("$DATA: lacks its channel range 'first last'"));
    const std::vector<std::string_view> range = Words(*rangeLine, 2);
    std::optional<uint64_t> first;
    std::optional<uint64_t> last;
    if (range.size() == 2) {
        first = ParseCount(range[0]);
        last = ParseCount(range[1]);
    }
    if (!first || !last)
        return Refuse(
            reason,
            QStringLiteral("$DATA: has the channel range '%1', not 'first last'").arg(ShownWord(*rangeLine)));
    if (*first != 0)
        return Refuse(reason, QStringLiteral("$DATA: begins at channel %1, not at 0").arg(*first));
    if (*last >= static_cast<uint64_t>(SpectrumFileMaxChannels))
        return Refuse(reason, QStringLiteral("it has %1 channels, more than %2")
                                  .arg(*last == UINT64_MAX ? QStringLiteral("18446744073709551616")
                                                           : QString::number(*last + 1))
                                  .arg(SpectrumFileMaxChannels));
    const std::size_t channels = static_cast<std::size_t>(*last) + 1;
    std::vector<uint64_t> counts;
    counts.reserve(channels);
    std::size_t values = 0;
    QString bad;
    const std::string_view afterRange(
        rangeLine->data() + rangeLine->size(),
        static_cast<std::size_t>(body.data() + body.size() - (rangeLine->data() + rangeLine->size())));
    ForEachWord(afterRange.data(), afterRange.data() + afterRange.size(), [&](const char* b, const char* e) {
        const std::string_view word(b, static_cast<std::size_t>(e - b));
        const std::optional<uint64_t> count = ParseCount(word);
        if (!count) {
            bad = QStringLiteral("channel %1 holds '%2', not a whole count within 64 bits")
                      .arg(values)
                      .arg(ShownWord(word));
            return false;
        }
        if (values < channels)
            counts.push_back(*count);
        ++values;
        return true;
    });
    if (!bad.isEmpty())
        return Refuse(reason, bad);
    if (values != channels)
        return Refuse(reason, QStringLiteral("$DATA: 0 %1 names %2 channels, but it holds %3 counts")
                                  .arg(*last)
                                  .arg(channels)
                                  .arg(values));
    spectrum.Counts = std::move(counts);
    return true;
}

bool ReadSection(const QByteArray& tag, std::string_view body, LoadedSpectrum& spectrum, QString* reason) {
    if (tag == "$SPEC_ID:") {
        ForEachFilledLine(body, [&](Line line) {
            spectrum.Title = Utf8Text(line);
            return false;
        });
        return true;
    }
    if (tag == "$SPEC_REM:")
        return ReadRemarks(body, spectrum, reason);
    if (tag == "$DATE_MEA:")
        return ReadStart(body, spectrum, reason);
    if (tag == "$MEAS_TIM:")
        return ReadTimes(body, spectrum, reason);
    return ReadData(body, spectrum, reason);
}

} // namespace

bool ReadSpe(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason) {
    spectrum.Layout = SpectrumFileLayout::Spe;
    QSet<QByteArray> seen;
    // Each section is read as soon as the next tag (or the end) closes it: only the one section
    // being read is looked at, and nothing of the sections read past is kept.
    QByteArray tag;
    const char* bodyStart = nullptr;
    std::string_view rest(text.constData(), static_cast<std::size_t>(text.size()));
    const auto closeSection = [&](const char* bodyEnd) {
        if (tag.isEmpty() || !IsReadSection(tag))
            return true;
        if (seen.contains(tag))
            return Refuse(reason,
                          QStringLiteral("the section %1 appears twice").arg(QString::fromLatin1(tag)));
        seen.insert(tag);
        return ReadSection(tag, std::string_view(bodyStart, static_cast<std::size_t>(bodyEnd - bodyStart)),
                           spectrum, reason);
    };
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const Line line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        const Line trimmed = TrimmedText(line);
        if (trimmed.empty() || trimmed.front() != '$')
            continue; // a value of the open section
        if (!closeSection(line.data()))
            return false;
        tag = QByteArray(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
        bodyStart = newline == std::string_view::npos ? line.data() + line.size() : line.data() + newline + 1;
        const qsizetype colon = tag.indexOf(':');
        if (colon >= 0 && colon + 1 < tag.size() && IsReadSection(tag.left(colon + 1)))
            // "$MEAS_TIM: 600 612": values on the tag's own line, where no reader looks for them.
            return Refuse(
                reason, QStringLiteral(
                            "the section %1 has values on its tag's line; they belong on the lines after it")
                            .arg(QString::fromLatin1(tag.left(colon + 1))));
    }
    if (!closeSection(text.constData() + text.size()))
        return false;
    if (!seen.contains("$DATA:"))
        return Refuse(reason, QStringLiteral("it lacks the $DATA: section"));
    return true;
}
