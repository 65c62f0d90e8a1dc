#include "spectrumfile/SpeReader.h"

#include <QSet>
#include <string_view>
#include <vector>

#include "spectrumfile/CountsCollector.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/StartTimeText.h"

namespace {

using Line = std::string_view;

// The sections this reader takes; each may appear once. The others (calibrations, regions,
// presets, the maker's own) are read past without keeping anything of them.
bool IsReadSection(std::string_view tag) {
    return tag == "$SPEC_ID:" || tag == "$SPEC_REM:" || tag == "$DATE_MEA:" || tag == "$MEAS_TIM:" ||
           tag == "$DATA:";
}

// Sections whose free text may stand on the tag's own line ("$SPEC_ID: Cs-137 check").
bool TakesTextOnTagLine(std::string_view tag) {
    return tag == "$SPEC_ID:" || tag == "$SPEC_REM:" || tag == "$DATE_MEA:";
}

// One section: the text after its tag on the tag's line, and the lines after it up to the next tag.
struct Section {
    std::string_view OnTagLine;
    std::string_view Body;

    // The non-empty lines, trimmed, the tag line's text first, handed to `line` until it returns false.
    template <class Visit> void ForEachFilledLine(Visit&& line) const {
        if (!OnTagLine.empty() && !line(OnTagLine))
            return;
        bool more = true;
        ForEachLine(Body, [&](Line raw) {
            const Line trimmed = TrimmedText(raw);
            if (!trimmed.empty())
                more = line(trimmed);
            return more;
        });
    }

    // The section's one non-empty line; nothing when it has none or several.
    std::optional<Line> OnlyLine() const {
        std::optional<Line> only;
        int lines = 0;
        ForEachFilledLine([&](Line line) {
            only = line;
            return ++lines < 2;
        });
        return lines == 1 ? only : std::nullopt;
    }
};

std::vector<std::string_view> Words(Line line, std::size_t atMost) {
    std::vector<std::string_view> words;
    ForEachWord(line.data(), line.data() + line.size(), [&](const char* b, const char* e) {
        words.emplace_back(b, static_cast<std::size_t>(e - b));
        return words.size() <= atMost;
    });
    return words;
}

bool ReadTimes(const Section& section, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    const std::optional<Line> line = section.OnlyLine();
    const std::vector<std::string_view> words = line ? Words(*line, 2) : std::vector<std::string_view>{};
    if (words.size() != 2)
        return Refuse(why, SpectrumFileReason::SpeTimesNotOneLine);
    std::optional<double> seconds[2];
    for (int i = 0; i < 2; ++i) {
        const bool live = i == 0;
        if (words[i].front() == '-')
            return Refuse(why,
                          live ? SpectrumFileReason::LiveTimeNegative : SpectrumFileReason::RealTimeNegative,
                          ShownWord(words[i]));
        seconds[i] = ParseDecimal(words[i]);
        if (!seconds[i])
            return Refuse(
                why, live ? SpectrumFileReason::LiveTimeUnreadable : SpectrumFileReason::RealTimeUnreadable,
                ShownWord(words[i]));
        if (const std::optional<SpectrumFileMessage> problem =
                TimeProblem(live, *seconds[i], ShownWord(words[i])))
            return Refuse(why, *problem);
    }
    spectrum.LiveSeconds = seconds[0];
    spectrum.RealSeconds = seconds[1];
    return true;
}

// A start no figure uses: one that cannot be read is dropped with a note.
void ReadStart(const Section& section, LoadedSpectrum& spectrum) {
    QString text;
    section.ForEachFilledLine([&](Line line) {
        text = Utf8Text(line);
        return false;
    });
    if (text.isEmpty())
        return;
    if (const std::optional<QDateTime> start = ParseStartTime(text))
        spectrum.StartTime = *start;
    else
        spectrum.Notes.push_back(Message(SpectrumFileReason::NoteStartDropped, ShownWord(text)));
}

bool ReadRemarks(const Section& section, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    bool tooMany = false;
    section.ForEachFilledLine([&](Line line) {
        tooMany = spectrum.Remarks.size() == SpectrumFileMaxRemarks;
        if (!tooMany)
            spectrum.Remarks.append(Utf8Text(line));
        return !tooMany;
    });
    return tooMany ? Refuse(why, SpectrumFileReason::TooManyRemarks, SpectrumFileMaxRemarks) : true;
}

bool ReadData(const Section& section, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    std::optional<Line> rangeLine;
    section.ForEachFilledLine([&](Line line) {
        rangeLine = line;
        return false;
    });
    if (!rangeLine)
        return Refuse(why, SpectrumFileReason::SpeNoRange);
    const std::vector<std::string_view> range = Words(*rangeLine, 2);
    std::optional<uint64_t> first;
    std::optional<uint64_t> last;
    if (range.size() == 2) {
        first = ParseCount(range[0]);
        last = ParseCount(range[1]);
    }
    if (!first || !last)
        return Refuse(why, SpectrumFileReason::SpeBadRange, ShownWord(*rangeLine));
    if (*first != 0)
        return Refuse(why, SpectrumFileReason::SpeRangeNotFromZero, *first);
    if (*last >= static_cast<uint64_t>(SpectrumFileMaxChannels))
        return Refuse(why, SpectrumFileReason::TooManyChannels,
                      *last == UINT64_MAX ? QStringLiteral("18446744073709551616")
                                          : QString::number(*last + 1),
                      SpectrumFileMaxChannels);
    const std::size_t channels = static_cast<std::size_t>(*last) + 1;
    CountsCollector counts;
    counts.Reserve(channels);
    std::size_t values = 0;
    std::optional<SpectrumFileMessage> bad;
    const char* afterRange = rangeLine->data() + rangeLine->size();
    const char* end = section.Body.data() + section.Body.size();
    ForEachWord(afterRange, end, [&](const char* b, const char* e) {
        const std::string_view word(b, static_cast<std::size_t>(e - b));
        const std::optional<CountValue> count = ParseCountValue(word);
        if (!count) {
            bad = Message(SpectrumFileReason::CountUnreadable, values, ShownWord(word));
            return false;
        }
        if (values < channels)
            counts.Add(*count, ShownWord(word));
        ++values;
        return true;
    });
    if (bad)
        return Refuse(why, *bad);
    if (values != channels)
        return Refuse(why, SpectrumFileReason::SpeCountMismatch, *last, channels, values);
    counts.MoveInto(spectrum);
    return true;
}

bool ReadSection(std::string_view tag, const Section& section, LoadedSpectrum& spectrum,
                 SpectrumFileMessage* why) {
    if (tag == "$SPEC_ID:") {
        section.ForEachFilledLine([&](Line line) {
            spectrum.Title = Utf8Text(line);
            return false;
        });
        return true;
    }
    if (tag == "$SPEC_REM:")
        return ReadRemarks(section, spectrum, why);
    if (tag == "$DATE_MEA:") {
        ReadStart(section, spectrum);
        return true;
    }
    if (tag == "$MEAS_TIM:")
        return ReadTimes(section, spectrum, why);
    return ReadData(section, spectrum, why);
}

} // namespace

bool ReadSpe(std::string_view text, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    spectrum.Layout = SpectrumFileLayout::Spe;
    QSet<QByteArray> seen;
    // Each section is read as soon as the next tag (or the end) closes it: only the one section
    // being read is looked at, and nothing of the sections read past is kept.
    std::string_view tag;
    Section section;
    const char* bodyStart = nullptr;
    const auto closeSection = [&](const char* bodyEnd) {
        if (tag.empty() || !IsReadSection(tag))
            return true;
        const QByteArray key(tag.data(), static_cast<qsizetype>(tag.size()));
        if (seen.contains(key))
            return Refuse(why, SpectrumFileReason::SpeSectionTwice, QString::fromLatin1(key));
        seen.insert(key);
        section.Body = std::string_view(bodyStart, static_cast<std::size_t>(bodyEnd - bodyStart));
        return ReadSection(tag, section, spectrum, why);
    };
    bool read = true;
    ForEachLine(text, [&](Line line) {
        const Line trimmed = TrimmedText(line);
        if (trimmed.empty() || trimmed.front() != '$')
            return true; // a value of the open section
        if (!closeSection(line.data()))
            return read = false;
        const std::size_t colon = trimmed.find(':');
        tag = colon == std::string_view::npos ? trimmed : trimmed.substr(0, colon + 1);
        section.OnTagLine =
            colon == std::string_view::npos ? std::string_view{} : TrimmedText(trimmed.substr(colon + 1));
        bodyStart = line.data() + line.size();
        if (!section.OnTagLine.empty() && IsReadSection(tag) && !TakesTextOnTagLine(tag))
            // "$MEAS_TIM: 600 612": values on the tag's own line, where no reader looks for them.
            return read = Refuse(why, SpectrumFileReason::SpeValuesOnTagLine, Utf8Text(tag));
        return true;
    });
    if (!read || !closeSection(text.data() + text.size()))
        return false;
    if (!seen.contains("$DATA:"))
        return Refuse(why, SpectrumFileReason::SpeNoData);
    return true;
}
