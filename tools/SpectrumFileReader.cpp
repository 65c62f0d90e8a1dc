// The N42 and SPE files of the spectrum-file writers, read back for --sum.
#include "tools/SpectrumFileReader.h"

#include <QList>
#include <QXmlStreamReader>

#include "tools/PlainText.h"

namespace {

bool Fail(QString* reason, const QString& text) {
    *reason = text;
    return false;
}

bool ReadCounts(const QList<QByteArray>& words, SpectrumRecord& record, QString* reason) {
    if (words.size() != SpectrumFileChannels) {
        return Fail(reason,
                    QStringLiteral("it has %1 channels, not %2").arg(words.size()).arg(SpectrumFileChannels));
    }
    for (int c = 0; c < SpectrumFileChannels; ++c) {
        // A plain whole count, as the writers write them.
        const std::optional<uint64_t> count = ParsePlainUnsigned(
            std::string_view(words[c].constData(), static_cast<std::size_t>(words[c].size())));
        if (!count) {
            return Fail(
                reason,
                QStringLiteral("channel %1 holds '%2', not a count").arg(c).arg(QString::fromUtf8(words[c])));
        }
        record.Counts[static_cast<std::size_t>(c)] = *count;
    }
    return true;
}

// "PT12.34S" in seconds.
std::optional<double> DurationSeconds(const QString& text) {
    if (!text.startsWith(QLatin1String("PT")) || !text.endsWith(u'S')) {
        return std::nullopt;
    }
    bool ok = false;
    const double seconds = text.mid(2, text.size() - 3).toDouble(&ok);
    return ok && seconds >= 0.0 ? std::optional<double>(seconds) : std::nullopt;
}

} // namespace

std::optional<SpectrumRecord> ReadSpeRecord(const QByteArray& text, QString* reason) {
    SpectrumRecord record;
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    bool haveTimes = false;
    bool haveData = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& tag = lines[i];
        const bool hasNext = i + 1 < lines.size();
        if (tag == "$SPEC_ID:" && hasNext) {
            record.Title = QString::fromUtf8(lines[++i]);
        } else if (tag == "$SPEC_REM:") {
            while (i + 1 < lines.size() && !lines[i + 1].startsWith('$')) {
                record.Remarks.append(QString::fromUtf8(lines[++i]));
            }
        } else if (tag == "$DATE_MEA:" && hasNext) {
            record.StartTime =
                QDateTime::fromString(QString::fromUtf8(lines[++i]), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        } else if (tag == "$MEAS_TIM:" && hasNext) {
            const QList<QByteArray> times = lines[++i].simplified().split(' ');
            bool liveOk = false;
            bool realOk = false;
            if (times.size() == 2) {
                record.LiveSeconds = times[0].toDouble(&liveOk);
                record.RealSeconds = times[1].toDouble(&realOk);
            }
            if (!liveOk || !realOk) {
                Fail(reason, QStringLiteral("$MEAS_TIM: is not 'live real'"));
                return std::nullopt;
            }
            haveTimes = true;
        } else if (tag == "$DATA:" && hasNext) {
            if (lines[++i].simplified() != "0 4095") {
                Fail(reason,
                     QStringLiteral("it has the channels %1, not 0 4095").arg(QString::fromUtf8(lines[i])));
                return std::nullopt;
            }
            QList<QByteArray> counts;
            while (i + 1 < lines.size() && !lines[i + 1].startsWith('$') &&
                   counts.size() <= SpectrumFileChannels) {
                counts.append(lines[++i].trimmed());
            }
            if (!ReadCounts(counts, record, reason)) {
                return std::nullopt;
            }
            haveData = true;
        }
    }
    if (!haveTimes || !haveData) {
        Fail(reason, QStringLiteral("it lacks $MEAS_TIM: or $DATA:"));
        return std::nullopt;
    }
    return record;
}

std::optional<SpectrumRecord> ReadN42Record(const QByteArray& text, QString* reason) {
    SpectrumRecord record;
    QXmlStreamReader xml(text);
    bool firstRemark = true;
    bool haveLive = false;
    bool haveReal = false;
    bool haveCounts = false;
    // Every element in document order; the ones read here hold text only, the others are walked into.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == QLatin1String("RadDetectorKindCode")) {
            record.Detector = xml.readElementText() == QLatin1String("NaI") ? DetectorKind::SodiumIodide
                                                                            : DetectorKind::Semiconductor;
        } else if (name == QLatin1String("RadDetectorLengthValue")) {
            record.DetectorLengthCm = xml.readElementText().toDouble();
        } else if (name == QLatin1String("RadDetectorDiameterValue")) {
            record.DetectorDiameterCm = xml.readElementText().toDouble();
        } else if (name == QLatin1String("Remark")) {
            const QString remark = xml.readElementText();
            if (firstRemark) {
                record.Title = remark;
                firstRemark = false;
            } else {
                record.Remarks.append(remark);
            }
        } else if (name == QLatin1String("StartDateTime")) {
            record.StartTime = QDateTime::fromString(xml.readElementText(), Qt::ISODate);
        } else if (name == QLatin1String("RealTimeDuration") || name == QLatin1String("LiveTimeDuration")) {
            const bool live = name == QLatin1String("LiveTimeDuration");
            const std::optional<double> seconds = DurationSeconds(xml.readElementText());
            if (!seconds) {
                Fail(reason, QStringLiteral("a duration is not of the form PT<seconds>S"));
                return std::nullopt;
            }
            (live ? record.LiveSeconds : record.RealSeconds) = *seconds;
            (live ? haveLive : haveReal) = true;
        } else if (name == QLatin1String("ChannelData")) {
            if (!ReadCounts(xml.readElementText().toUtf8().simplified().split(' '), record, reason)) {
                return std::nullopt;
            }
            haveCounts = true;
        }
    }
    if (xml.hasError()) {
        Fail(reason, QStringLiteral("the XML is broken: %1").arg(xml.errorString()));
        return std::nullopt;
    }
    if (!haveLive || !haveReal || !haveCounts) {
        Fail(reason, QStringLiteral("it lacks the times or the channel data"));
        return std::nullopt;
    }
    return record;
}

bool AddSpectrumRecord(SpectrumRecord& total, const SpectrumRecord& other, QString* reason) {
    SpectrumRecord sum = total;
    for (std::size_t c = 0; c < sum.Counts.size(); ++c) {
        if (__builtin_add_overflow(sum.Counts[c], other.Counts[c], &sum.Counts[c])) {
            return Fail(reason, QStringLiteral("the total of channel %1 is beyond 64 bits").arg(c));
        }
    }
    sum.LiveSeconds += other.LiveSeconds;
    sum.RealSeconds += other.RealSeconds;
    if (other.StartTime.isValid() && (!sum.StartTime.isValid() || other.StartTime < sum.StartTime)) {
        sum.StartTime = other.StartTime;
    }
    total = std::move(sum);
    return true;
}
