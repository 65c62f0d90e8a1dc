// ANSI N42.42-2006: the root N42InstrumentData holds Measurement elements, and each of them its
// spectra, directly (Measurement/Spectrum) or inside the detectors' data of a portal or a
// multi-detector instrument (Measurement/DetectorData/DetectorMeasurement/SpectrumMeasurement/
// Spectrum). A Spectrum carries its StartTime, RealTime, LiveTime, SourceType and ChannelData
// (Compression="CountedZeroes" or none); a StartTime or RealTime of an enclosing element stands
// for the spectra inside it that lack their own. Every Spectrum counts as one measurement.
#include "spectrumfile/N42Reader.h"

#include <vector>

#include "spectrumfile/N42Values.h"
#include "spectrumfile/ReadNumbers.h"

namespace {

struct Spectrum2006 {
    QString Id; // the Spectrum's ID, else its Detector, else its Measurement's UUID
    QString Detector;
    QStringList Remarks;
    std::optional<QString> StartTime, RealTime, LiveTime, ChannelData, Compression, SourceType;

    // "Item" is the 2006 standard's code for what was measured; "Foreground" is written too.
    bool IsForeground() const {
        const QString code = SourceType.value_or(QString()).trimmed();
        return code.compare(QLatin1String("Item"), Qt::CaseInsensitive) == 0 ||
               code.compare(QLatin1String("Foreground"), Qt::CaseInsensitive) == 0;
    }
};

// The times an enclosing element gives the spectra inside it.
struct Enclosing {
    std::optional<QString> StartTime, RealTime;
};

class N42Document2006 {
public:
    N42Document2006(XmlWalk& walk, QString ns) : walk_(walk), ns_(std::move(ns)) {}

    std::optional<Spectrum2006> First, FirstForeground;
    int FirstForegroundNumber = 0;
    int Count = 0;

    bool Read() {
        return walk_.ForEachChild(QStringLiteral("N42InstrumentData"), ns_, [&] {
            if (walk_.Name() != QLatin1String("Measurement"))
                return walk_.Skip(); // calibrations, analyses, the instrument's own information
            measurementId_ = walk_.Attribute("UUID").toString().trimmed();
            return ReadContainer(QStringLiteral("Measurement"));
        });
    }

private:
    XmlWalk& walk_;
    QString ns_;
    QString measurementId_;
    std::vector<Enclosing> enclosing_;
    int remarkCount_ = 0;

    // An element that may hold spectra at any depth.
    bool ReadContainer(const QString& name) {
        enclosing_.emplace_back();
        const bool read = walk_.ForEachChild(name, ns_, [&] {
            const QStringView child = walk_.Name();
            if (child == QLatin1String("Spectrum"))
                return ReadSpectrum();
            if (child == QLatin1String("StartTime"))
                return walk_.ReadText(enclosing_.back().StartTime);
            if (child == QLatin1String("RealTime") || child == QLatin1String("SampleRealTime"))
                return walk_.ReadText(enclosing_.back().RealTime);
            if (child == QLatin1String("InstrumentInformation") || child == QLatin1String("Calibration") ||
                child == QLatin1String("AnalysisResults") || child == QLatin1String("CountDoseData"))
                return walk_.Skip();
            return ReadContainer(child.toString());
        });
        enclosing_.pop_back();
        return read;
    }

    bool ReadSpectrum() {
        Spectrum2006 spectrum;
        spectrum.Detector = walk_.Attribute("Detector").toString().trimmed();
        spectrum.Id = walk_.Attribute("ID").toString().trimmed();
        if (spectrum.Id.isEmpty())
            spectrum.Id = spectrum.Detector.isEmpty() ? measurementId_ : spectrum.Detector;
        if (Count == SpectrumFileMaxMeasurements)
            return walk_.Fail(
                Message(SpectrumFileReason::N42TooManyMeasurements, SpectrumFileMaxMeasurements));
        ++Count;
        const bool read = walk_.ForEachChild(QStringLiteral("Spectrum"), ns_, [&] {
            const QStringView name = walk_.Name();
            if (name == QLatin1String("StartTime"))
                return walk_.ReadText(spectrum.StartTime);
            if (name == QLatin1String("RealTime"))
                return walk_.ReadText(spectrum.RealTime);
            if (name == QLatin1String("LiveTime"))
                return walk_.ReadText(spectrum.LiveTime);
            if (name == QLatin1String("SourceType"))
                return walk_.ReadText(spectrum.SourceType);
            if (name == QLatin1String("Remark")) {
                std::optional<QString> text;
                if (!walk_.ReadText(text))
                    return false;
                if (++remarkCount_ > SpectrumFileMaxRemarks)
                    return walk_.Fail(Message(SpectrumFileReason::TooManyRemarks, SpectrumFileMaxRemarks));
                spectrum.Remarks.append(text->simplified());
                return true;
            }
            if (name == QLatin1String("ChannelData")) {
                if (walk_.HasAttribute("Compression") && !spectrum.ChannelData)
                    spectrum.Compression = walk_.Attribute("Compression").toString();
                return walk_.ReadText(spectrum.ChannelData);
            }
            return walk_.Skip();
        });
        if (!read)
            return false;
        // What the enclosing elements give, the innermost first.
        for (auto frame = enclosing_.rbegin(); frame != enclosing_.rend(); ++frame) {
            if (!spectrum.StartTime)
                spectrum.StartTime = frame->StartTime;
            if (!spectrum.RealTime)
                spectrum.RealTime = frame->RealTime;
        }
        if (spectrum.IsForeground() && !FirstForeground) {
            FirstForegroundNumber = Count;
            FirstForeground = spectrum;
        }
        if (!First)
            First = std::move(spectrum);
        return true;
    }
};

} // namespace

bool ReadN42Of2006(XmlWalk& walk, const QString& ns, LoadedSpectrum& loaded, SpectrumFileMessage* why) {
    N42Document2006 document(walk, ns);
    if (!document.Read() || !walk.Drain())
        return false;
    if (document.Count == 0)
        return Refuse(why, SpectrumFileReason::N42NoMeasurement, QStringLiteral("Spectrum"));
    const Spectrum2006* taken = &*document.First;
    if (document.Count > 1) {
        if (!document.FirstForeground)
            return Refuse(why, SpectrumFileReason::N42NoForeground, document.Count);
        taken = &*document.FirstForeground;
        loaded.Taken =
            TakenMeasurement{taken->Id, document.FirstForegroundNumber, document.Count, 1, taken->Detector};
        loaded.Notes.push_back(Message(SpectrumFileReason::NoteMeasurementTaken, LayoutTitle(loaded.Layout),
                                       document.Count, QuotedId(taken->Id), document.FirstForegroundNumber));
        loaded.Choice = QStringLiteral("Spectrum %1 (Foreground), %2 of %3")
                            .arg(QuotedId(taken->Id))
                            .arg(document.FirstForegroundNumber)
                            .arg(document.Count);
    }
    if (!taken->ChannelData)
        return Refuse(why, SpectrumFileReason::N42NoChannelData);
    const QString compression = taken->Compression.value_or(QStringLiteral("None")).trimmed();
    const bool countedZeroes = compression.compare(QLatin1String("CountedZeroes"), Qt::CaseInsensitive) == 0;
    if (!countedZeroes && compression.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0 &&
        !compression.isEmpty())
        return Refuse(why, SpectrumFileReason::N42UnknownCompression, ShownWord(compression));
    if (!DecodeChannels(*taken->ChannelData, countedZeroes, loaded, why))
        return false;
    const std::pair<const std::optional<QString>*, std::optional<double>*> times[] = {
        {&taken->RealTime, &loaded.RealSeconds}, {&taken->LiveTime, &loaded.LiveSeconds}};
    for (const auto& [text, into] : times) {
        if (!*text)
            continue;
        const bool live = into == &loaded.LiveSeconds;
        double seconds = 0.0;
        if (!DurationSeconds(**text, live ? QStringLiteral("LiveTime") : QStringLiteral("RealTime"), live,
                             seconds, why))
            return false;
        *into = seconds;
    }
    if (taken->StartTime)
        TakeStartTime(*taken->StartTime, loaded);
    loaded.Remarks = taken->Remarks;
    return true;
}
