#include "platform/spectrumfile/SpeReader.h"

#include <QSet>
#include <string_view>
#include <vector>

#include "platform/spectrumfile/ReadNumbers.h"

namespace {

using Line = std::string_view;

std::string_view Trimmed(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

QString Text(std::string_view line) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// One section: its tag ("$DATA:") and the lines up to the next tag.
struct Section {
    std::string_view Tag;
    std::vector<Line> Lines;
};

std::vector<Section> SplitSections(const QByteArray& text, QString* reason, bool* ok) {
    std::vector<Section> sections;
    std::string_view rest(text.constData(), static_cast<std::size_t>(text.size()));
    *ok = true;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        const std::string_view trimmed = Trimmed(line);
        if (!trimmed.empty() && trimmed.front() == '$') {
            sections.push_back(Section{trimmed, {}});
        } else if (sections.empty()) {
            if (!trimmed.empty()) {
                *ok = Refuse(reason, QStringLiteral("it does not begin with a section tag such as $SPEC_ID:"));
                return {};
            }
        } else {
            sections.back().Lines.push_back(Trimmed(line));
        }
    }
    return sections;
}

// The lines of a section without the empty ones.
std::vector<Line> Filled(const Section& section) {
    std::vector<Line> lines;
    for (Line line : section.Lines) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

bool ReadTimes(const Section& section, LoadedSpectrum& spectrum, QString* reason) {
    const std::vector<Line> lines = Filled(section);
    std::vector<std::string_view> words;
    for (Line line : lines)
        ForEachWord(line.data(), line.data() + line.size(), [&](const char* b, const char* e) {
            words.emplace_back(b, static_cast<std::size_t>(e - b));
            return words.size() <= 2;
        });
    if (lines.size() != 1 || words.size() != 2)
        return Refuse(reason, QStringLiteral("$MEAS_TIM: does not hold one line 'live real'"));
    const char* names[] = {"live", "real"};
    std::optional<double> seconds[2];
    for (int i = 0; i < 2; ++i) {
        if (words[i].front() == '-')
            return Refuse(reason, QStringLiteral("the %1 time %2 is negative").arg(names[i], ShownWord(words[i])));
        seconds[i] = ParseDecimal(words[i]);
        if (!seconds[i])
            return Refuse(reason,
                          QStringLiteral("the %1 time '%2' is not a number of seconds").arg(names[i], ShownWord(words[i])));
    }
    spectrum.LiveSeconds = seconds[0];
    spectrum.RealSeconds = seconds[1];
    return true;
}

bool ReadStart(const Section& section, LoadedSpectrum& spectrum, QString* reason) {
    const std::vector<Line> lines = Filled(section);
    const QString text = lines.size() == 1 ? Text(lines.front()) : QString();
    for (const QString& format : {QStringLiteral("MM/dd/yyyy HH:mm:ss"), QStringLiteral("M/d/yyyy H:mm:ss")}) {
        spectrum.StartTime = QDateTime::fromString(text, format);
        if (spectrum.StartTime.isValid())
            return true;
    }
    return Refuse(reason, QStringLiteral("$DATE_MEA: does not hold one start 'mm/dd/yyyy hh:mm:ss'"));
}

bool ReadData(const Section& section, LoadedSpectrum& spectrum, QString* reason) {
    const std::vector<Line> lines = Filled(section);
    if (lines.empty())
        return Refuse(reason, QStringLiteral("$DATA: lacks its channel range 'first last'"));
    std::vector<std::string_view> range;
    ForEachWord(lines[0].data(), lines[0].data() + lines[0].size(), [&](const char* b, const char* e) {
        range.emplace_back(b, static_cast<std::size_t>(e - b));
        return range.size() <= 2;
    });
    const std::optional<uint64_t> first = range.size() == 2 ? ParseCount(range[0]) : std::nullopt;
    const std::optional<uint64_t> last = range.size() == 2 ? ParseCount(range[1]) : std::nullopt;
    if (!first || !last)
        return Refuse(reason, QStringLiteral("$DATA: has the channel range '%1', not 'first last'")
                                  .arg(ShownWord(lines[0])));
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
    for (std::size_t i = 1; i < lines.size() && bad.isEmpty(); ++i) {
        ForEachWord(lines[i].data(), lines[i].data() + lines[i].size(), [&](const char* b, const char* e) {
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
    }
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

} // namespace

bool ReadSpe(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason) {
    bool ok = true;
    const std::vector<Section> sections = SplitSections(text, reason, &ok);
    if (!ok)
        return false;
    spectrum.Layout = SpectrumFileLayout::Spe;
    QSet<QByteArray> seen;
    for (const Section& section : sections) {
        const QByteArray tag(section.Tag.data(), static_cast<qsizetype>(section.Tag.size()));
        const bool known = tag == "$SPEC_ID:" || tag == "$SPEC_REM:" || tag == "$DATE_MEA:" ||
                           tag == "$MEAS_TIM:" || tag == "$DATA:";
        if (!known)
            continue; // calibrations, regions, presets and the like: read past
        if (seen.contains(tag))
            return Refuse(reason, QStringLiteral("the section %1 appears twice").arg(QString::fromLatin1(tag)));
        seen.insert(tag);
        if (tag == "$SPEC_ID:") {
            const std::vector<Line> lines = Filled(section);
            spectrum.Title = lines.empty() ? QString() : Text(lines.front());
        } else if (tag == "$SPEC_REM:") {
            for (Line line : Filled(section))
                spectrum.Remarks.append(Text(line));
        } else if (tag == "$DATE_MEA:") {
            if (!ReadStart(section, spectrum, reason))
                return false;
        } else if (tag == "$MEAS_TIM:") {
            if (!ReadTimes(section, spectrum, reason))
                return false;
        } else if (!ReadData(section, spectrum, reason)) {
            return false;
        }
    }
    if (!seen.contains("$DATA:"))
        return Refuse(reason, QStringLiteral("it lacks the $DATA: section"));
    return true;
}
