#include "spectrumfile/N42Reader.h"

#include <QSet>
#include <vector>

#include "spectrumfile/N42Values.h"
#include "spectrumfile/ReadNumbers.h"

namespace {

struct DetectorInformation {
    QString Id;
    std::optional<QString> KindCode, Description, LengthCm, DiameterCm;
};

struct SpectrumElement {
    QString Id, DetectorReference;
    QStringList Remarks;
    std::optional<QString> LiveTime, ChannelData, Compression;
};

struct Measurement {
    QString Id;
    QStringList Remarks;
    std::optional<QString> ClassCode, StartTime, RealTime;
    std::optional<SpectrumElement> Spectrum; // the first
    int SpectrumCount = 0;

    // Programs pad the code ("Foreground "), as xsd:token allows.
    bool IsForeground() const { return ClassCode && ClassCode->trimmed() == QLatin1String("Foreground"); }
};

// What the reader keeps of a document: only the measurements it may take (the first, and the
// first foreground) are kept whole; of the others, their number and ids.
struct Document {
    QStringList Remarks;
    std::vector<DetectorInformation> Detectors;
    QSet<QString> DetectorIds, MeasurementIds;
    std::optional<Measurement> First, FirstForeground;
    int FirstForegroundNumber = 0; // counted from 1
    int MeasurementCount = 0;
};

class N42Document2012 {
public:
    N42Document2012(XmlWalk& walk, QString ns, SpectrumFileMessage* why)
        : walk_(walk), ns_(std::move(ns)), why_(why) {}

    bool Read(Document& document) {
        return walk_.ForEachChild(QStringLiteral("RadInstrumentData"), ns_, [&] {
            const QStringView name = walk_.Name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(document.Remarks);
            if (name == QLatin1String("RadDetectorInformation"))
                return ReadDetector(document);
            if (name == QLatin1String("RadMeasurement"))
                return ReadMeasurement(document);
            // Instrument information, analyses and calibrations (energy, FWHM, ...): read past.
            return walk_.Skip();
        });
    }

private:
    XmlWalk& walk_;
    QString ns_;
    SpectrumFileMessage* why_;
    int remarkCount_ = 0;

    bool ReadRemark(QStringList& remarks) {
        std::optional<QString> text;
        if (!walk_.ReadText(text))
            return false;
        if (++remarkCount_ > SpectrumFileMaxRemarks)
            return walk_.Fail(Message(SpectrumFileReason::TooManyRemarks, SpectrumFileMaxRemarks));
        remarks.append(text->simplified());
        return true;
    }

    bool ReadDetector(Document& document) {
        DetectorInformation detector;
        detector.Id = walk_.Attribute("id").toString();
        if (document.DetectorIds.contains(detector.Id))
            return walk_.Fail(Message(SpectrumFileReason::N42DetectorIdTwice, QuotedId(detector.Id)));
        if (document.Detectors.size() == static_cast<std::size_t>(SpectrumFileMaxDetectors))
            return walk_.Fail(Message(SpectrumFileReason::N42TooManyDetectors, SpectrumFileMaxDetectors));
        document.DetectorIds.insert(detector.Id);
        const bool read = walk_.ForEachChild(QStringLiteral("RadDetectorInformation"), ns_, [&] {
            const QStringView name = walk_.Name();
            if (name == QLatin1String("RadDetectorKindCode"))
                return walk_.ReadText(detector.KindCode);
            if (name == QLatin1String("RadDetectorDescription"))
                return walk_.ReadText(detector.Description);
            if (name == QLatin1String("RadDetectorLengthValue"))
                return walk_.ReadText(detector.LengthCm);
            if (name == QLatin1String("RadDetectorDiameterValue"))
                return walk_.ReadText(detector.DiameterCm);
            return walk_.Skip();
        });
        document.Detectors.push_back(std::move(detector));
        return read;
    }

    bool ReadMeasurement(Document& document) {
        Measurement measurement;
        measurement.Id = walk_.Attribute("id").toString();
        if (document.MeasurementIds.contains(measurement.Id))
            return walk_.Fail(Message(SpectrumFileReason::N42MeasurementIdTwice, QuotedId(measurement.Id)));
        if (document.MeasurementCount == SpectrumFileMaxMeasurements)
            return walk_.Fail(
                Message(SpectrumFileReason::N42TooManyMeasurements, SpectrumFileMaxMeasurements));
        document.MeasurementIds.insert(measurement.Id);
        ++document.MeasurementCount;
        const bool read = walk_.ForEachChild(QStringLiteral("RadMeasurement"), ns_, [&] {
            const QStringView name = walk_.Name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(measurement.Remarks);
            if (name == QLatin1String("MeasurementClassCode"))
                return walk_.ReadText(measurement.ClassCode);
            if (name == QLatin1String("StartDateTime"))
                return walk_.ReadText(measurement.StartTime);
            if (name == QLatin1String("RealTimeDuration"))
                return walk_.ReadText(measurement.RealTime);
            if (name == QLatin1String("Spectrum"))
                return ReadSpectrum(measurement);
            return walk_.Skip();
        });
        if (read && measurement.IsForeground() && !document.FirstForeground) {
            document.FirstForegroundNumber = document.MeasurementCount;
            document.FirstForeground = measurement;
        }
        if (read && !document.First)
            document.First = std::move(measurement);
        return read;
    }

    bool ReadSpectrum(Measurement& measurement) {
        SpectrumElement spectrum;
        spectrum.Id = walk_.Attribute("id").toString();
        spectrum.DetectorReference = walk_.Attribute("radDetectorInformationReference").toString();
        const bool read = walk_.ForEachChild(QStringLiteral("Spectrum"), ns_, [&] {
            const QStringView name = walk_.Name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(spectrum.Remarks);
            if (name == QLatin1String("LiveTimeDuration"))
                return walk_.ReadText(spectrum.LiveTime);
            if (name == QLatin1String("ChannelData")) {
                if (walk_.HasAttribute("compressionCode") && !spectrum.ChannelData)
                    spectrum.Compression = walk_.Attribute("compressionCode").toString();
                return walk_.ReadText(spectrum.ChannelData);
            }
            return walk_.Skip();
        });
        // The spectra of a measurement's other detectors are counted, not kept.
        if (++measurement.SpectrumCount == 1)
            measurement.Spectrum = std::move(spectrum);
        return read;
    }
};

// The measurement to read: the only one, or the first foreground.
const Measurement* TakenMeasurementOf(const Document& document, LoadedSpectrum& loaded,
                                      SpectrumFileMessage* why) {
    if (document.MeasurementCount == 0) {
        Refuse(why, SpectrumFileReason::N42NoMeasurement, QStringLiteral("RadMeasurement"));
        return nullptr;
    }
    if (document.MeasurementCount == 1)
        return &*document.First;
    if (!document.FirstForeground) {
        Refuse(why, SpectrumFileReason::N42NoForeground, document.MeasurementCount);
        return nullptr;
    }
    const Measurement& taken = *document.FirstForeground;
    TakenMeasurement chosen;
    chosen.Id = taken.Id;
    chosen.Number = document.FirstForegroundNumber;
    chosen.Count = document.MeasurementCount;
    loaded.Taken = chosen;
    loaded.Notes.push_back(Message(SpectrumFileReason::NoteMeasurementTaken, LayoutTitle(loaded.Layout),
                                   document.MeasurementCount, QuotedId(taken.Id),
                                   document.FirstForegroundNumber));
    loaded.Choice = QStringLiteral("RadMeasurement %1 (Foreground), %2 of %3")
                        .arg(QuotedId(taken.Id))
                        .arg(document.FirstForegroundNumber)
                        .arg(document.MeasurementCount);
    return &taken;
}

bool ReadDetectorOf(const Document& document, const SpectrumElement& spectrum, LoadedSpectrum& loaded,
                    SpectrumFileMessage* why) {
    const DetectorInformation* detector = nullptr;
    for (const DetectorInformation& candidate : document.Detectors) {
        if (spectrum.DetectorReference.isEmpty() ? document.Detectors.size() == 1
                                                 : candidate.Id == spectrum.DetectorReference)
            detector = &candidate;
    }
    if (detector == nullptr) {
        if (!spectrum.DetectorReference.isEmpty())
            return Refuse(why, SpectrumFileReason::N42DetectorMissing, QuotedId(spectrum.DetectorReference));
        return true;
    }
    const QString kind = detector->KindCode.value_or(QString()).trimmed();
    const QString description = detector->Description.value_or(QString()).trimmed();
    if (kind == QLatin1String("NaI"))
        loaded.Detector = DetectorKind::SodiumIodide;
    else if (kind == QLatin1String("HPGe") || kind == QLatin1String("CZT") ||
             (kind == QLatin1String("Other") && description == QLatin1String("Semiconductor")))
        loaded.Detector = DetectorKind::Semiconductor;
    const std::pair<const std::optional<QString>*, double*> sizes[] = {
        {&detector->LengthCm, &loaded.DetectorLengthCm}, {&detector->DiameterCm, &loaded.DetectorDiameterCm}};
    for (const auto& [text, into] : sizes) {
        if (!*text)
            continue;
        const std::optional<double> value = ParseDecimal(QStringView(**text).trimmed());
        if (!value || TimeProblem(true, *value, QString()))
            return Refuse(why, SpectrumFileReason::N42DetectorSizeUnreadable, ShownWord((*text)->trimmed()));
        *into = *value;
    }
    return true;
}

bool ReadN42Of2012(XmlWalk& walk, const QString& ns, LoadedSpectrum& loaded, SpectrumFileMessage* why) {
    Document document;
    N42Document2012 reader(walk, ns, why);
    if (!reader.Read(document) || !walk.Drain())
        return false;
    const Measurement* measurement = TakenMeasurementOf(document, loaded, why);
    if (measurement == nullptr)
        return false;
    if (measurement->SpectrumCount == 0)
        return Refuse(why, SpectrumFileReason::N42NoSpectrum, QuotedId(measurement->Id));
    const SpectrumElement& spectrum = *measurement->Spectrum;
    if (measurement->SpectrumCount > 1) {
        TakenMeasurement taken;
        taken.Id = measurement->Id;
        taken = loaded.Taken.value_or(taken);
        taken.SpectrumCount = measurement->SpectrumCount;
        taken.Detector = spectrum.DetectorReference;
        loaded.Taken = taken;
        loaded.Notes.push_back(Message(SpectrumFileReason::NoteSpectrumTaken, QuotedId(measurement->Id),
                                       measurement->SpectrumCount, QuotedId(spectrum.DetectorReference)));
        loaded.Choice += (loaded.Choice.isEmpty() ? QString() : QStringLiteral("; ")) +
                         QStringLiteral("spectrum 1 of %1 (detector %2)")
                             .arg(measurement->SpectrumCount)
                             .arg(QuotedId(spectrum.DetectorReference));
    }
    if (!spectrum.ChannelData)
        return Refuse(why, SpectrumFileReason::N42NoChannelData);
    const QString compression = spectrum.Compression.value_or(QStringLiteral("None")).trimmed();
    if (compression != QLatin1String("None") && compression != QLatin1String("CountedZeroes"))
        return Refuse(why, SpectrumFileReason::N42UnknownCompression, ShownWord(compression));
    if (!DecodeChannels(*spectrum.ChannelData, compression == QLatin1String("CountedZeroes"), loaded, why))
        return false;
    const std::pair<const std::optional<QString>*, std::optional<double>*> times[] = {
        {&measurement->RealTime, &loaded.RealSeconds}, {&spectrum.LiveTime, &loaded.LiveSeconds}};
    for (const auto& [text, into] : times) {
        if (!*text)
            continue;
        const bool live = into == &loaded.LiveSeconds;
        double seconds = 0.0;
        if (!DurationSeconds(**text,
                             live ? QStringLiteral("LiveTimeDuration") : QStringLiteral("RealTimeDuration"),
                             live, seconds, why))
            return false;
        *into = seconds;
    }
    if (measurement->StartTime)
        TakeStartTime(*measurement->StartTime, loaded);
    if (!ReadDetectorOf(document, spectrum, loaded, why))
        return false;
    QStringList remarks = measurement->Remarks;
    if (!remarks.isEmpty())
        loaded.Title = remarks.takeFirst();
    loaded.Remarks = document.Remarks + remarks + spectrum.Remarks;
    return true;
}

} // namespace

bool ReadN42(const QByteArray& text, LoadedSpectrum& loaded, SpectrumFileMessage* why) {
    XmlWalk walk(text, why);
    loaded.Layout = SpectrumFileLayout::N42;
    if (!walk.ReadProlog())
        return false;
    const QStringView root = walk.Name();
    const bool of2006 = root == QLatin1String("N42InstrumentData");
    if (root != QLatin1String("RadInstrumentData") && !of2006)
        return walk.Fail(Message(SpectrumFileReason::XmlRootUnknown, ShownWord(walk.WrittenName())));
    if (of2006)
        loaded.Layout = SpectrumFileLayout::N42Of2006;
    // A document without a namespace is taken as N42 throughout: its elements are then read in
    // no namespace, and an element of any declared namespace, or of an undeclared prefix, is still
    // read past.
    const QString& expected = of2006 ? N42Namespace2006 : N42Namespace2012;
    const QString ns = walk.Namespace();
    if (ns != expected && !ns.isEmpty())
        return walk.Fail(Message(
            SpectrumFileReason::XmlRootNamespace, ShownWord(walk.WrittenName()),
            ns == XmlWalk::UndeclaredNamespace ? QStringLiteral("(undeclared)") : ShownWord(ns), expected));
    return of2006 ? ReadN42Of2006(walk, ns, loaded, why) : ReadN42Of2012(walk, ns, loaded, why);
}
