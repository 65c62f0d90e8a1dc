#include "spectrumfile/N42Reader.h"

#include <QSet>
#include <QXmlStreamReader>
#include <functional>
#include <vector>

#include "spectrumfile/ReadNumbers.h"

namespace {

const QString N42Namespace = QStringLiteral("http://physics.nist.gov/N42/2011/N42");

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
    QStringList SpectrumIds;                 // of the first few, for a refusal that names them
    int SpectrumCount = 0;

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

// A walk over the elements of one document that stops at the first refusal.
class N42Walk {
public:
    N42Walk(const QByteArray& text, QString* reason) : xml_(text), reason_(reason) {}

    bool Read(Document& document) {
        if (!ReadProlog() || !ReadRoot(document))
            return false;
        return Drain();
    }

private:
    QXmlStreamReader xml_;
    QString* reason_;

    bool Broken() {
        // The parser's message may quote the file at length: its first words are enough.
        const QString error = xml_.errorString().simplified();
        return Refuse(reason_, QStringLiteral("the XML is broken at line %1: %2")
                                   .arg(xml_.lineNumber())
                                   .arg(error.size() <= 100 ? error : error.left(100) + QStringLiteral("…")));
    }

    // A refusal of the structure; broken XML later in the file is what the reader reports
    // instead, so that a truncated file is called broken, not short of something.
    bool Fail(const QString& why) {
        Refuse(reason_, why);
        Drain();
        return false;
    }

    // Reads to the end; false with the reason set when the XML breaks, holds an entity or nests
    // too deep.
    bool Drain() {
        int depth = 0; // below the element being read when the drain began
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::EntityReference:
                return Refuse(reason_, QStringLiteral("it holds an entity reference"));
            case QXmlStreamReader::StartElement:
                if (++depth > MaxDepth)
                    return TooDeep();
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
            }
        }
        return xml_.hasError() ? Broken() : true;
    }

    // The parser keeps an entry for every open element: a file of nothing but start tags would
    // make it hold tens of millions (3.5 GB for a 60 MB file). No spectrum file nests this deep.
    static constexpr int MaxDepth = 64;

    bool TooDeep() {
        return Refuse(reason_, QStringLiteral("its elements nest more than %1 deep").arg(MaxDepth));
    }

    // Reads past the current element and everything inside it.
    bool Skip() {
        for (int depth = 1; depth > 0;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth + level_ > MaxDepth)
                    return TooDeep();
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::EntityReference:
                return Fail(QStringLiteral("it holds an entity reference"));
            case QXmlStreamReader::Invalid:
                return Broken();
            default:
                break;
            }
        }
        return true;
    }

    // Everything before the root: the declaration, comments, processing instructions. A DTD is
    // refused at once, before any entity it declares can be expanded.
    bool ReadProlog() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
                return Refuse(reason_, QStringLiteral("it holds a DTD (document type declaration), which no "
                                                      "spectrum file needs"));
            case QXmlStreamReader::EntityReference:
                return Refuse(reason_, QStringLiteral("it holds an entity reference"));
            case QXmlStreamReader::StartElement:
                return true;
            default:
                break;
            }
        }
        return xml_.hasError() ? Broken() : Refuse(reason_, QStringLiteral("it holds no XML element"));
    }

    bool InN42() const { return xml_.namespaceUri() == N42Namespace; }

    // The text of the current element, which must hold nothing else.
    bool ReadText(std::optional<QString>& into) {
        const QString name = xml_.name().toString();
        if (into)
            return Fail(QStringLiteral("%1 appears twice in one %2").arg(name, parent_));
        QString text;
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml_.text();
                break;
            case QXmlStreamReader::EndElement:
                into = text;
                return true;
            case QXmlStreamReader::StartElement:
                return Fail(QStringLiteral("%1 holds an element where only text belongs").arg(name));
            case QXmlStreamReader::EntityReference:
                return Fail(QStringLiteral("it holds an entity reference"));
            case QXmlStreamReader::Invalid:
                return Broken();
            default: // comments, processing instructions
                break;
            }
        }
    }

    bool ReadRemark(QStringList& remarks) {
        std::optional<QString> text;
        if (!ReadText(text))
            return false;
        if (++remarkCount_ > SpectrumFileMaxRemarks)
            return Fail(QStringLiteral("it holds more than %1 remarks").arg(SpectrumFileMaxRemarks));
        remarks.append(text->simplified());
        return true;
    }

    // Calls `child` for each child element in the N42 namespace, which must read it whole;
    // elements of other namespaces are read past with their contents.
    bool ForEachChild(const QString& parent, const std::function<bool()>& child) {
        ++level_;
        for (;;) {
            parent_ = parent;
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                if (!(InN42() ? child() : Skip()))
                    return false;
                break;
            case QXmlStreamReader::EndElement:
                --level_;
                return true;
            case QXmlStreamReader::EntityReference:
                return Fail(QStringLiteral("it holds an entity reference"));
            case QXmlStreamReader::Invalid:
                return Broken();
            default: // text between elements, comments
                break;
            }
        }
    }

    bool ReadRoot(Document& document) {
        if (xml_.name() != QLatin1String("RadInstrumentData"))
            return Fail(QStringLiteral("its root element is %1, not RadInstrumentData")
                            .arg(ShownWord(xml_.qualifiedName())));
        if (!InN42())
            return Fail(QStringLiteral("its root is in the namespace '%1', not in the N42 namespace %2")
                            .arg(ShownWord(xml_.namespaceUri()), N42Namespace));
        if (!xml_.prefix().isEmpty())
            return Fail(
                QStringLiteral("its root carries the prefix '%1'; N42 documents use the default namespace")
                    .arg(ShownWord(xml_.prefix())));
        return ForEachChild(QStringLiteral("RadInstrumentData"), [&] {
            const QStringView name = xml_.name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(document.Remarks);
            if (name == QLatin1String("RadDetectorInformation"))
                return ReadDetector(document);
            if (name == QLatin1String("RadMeasurement"))
                return ReadMeasurement(document);
            // Instrument information, analyses and calibrations (energy, FWHM, ...): read past.
            return Skip();
        });
    }

    bool ReadDetector(Document& document) {
        DetectorInformation detector;
        detector.Id = xml_.attributes().value(QLatin1String("id")).toString();
        if (document.DetectorIds.contains(detector.Id))
            return Fail(QStringLiteral("two RadDetectorInformation elements have the id \"%1\"")
                            .arg(ShownWord(detector.Id)));
        if (document.Detectors.size() == static_cast<std::size_t>(SpectrumFileMaxDetectors))
            return Fail(QStringLiteral("it describes more than %1 detectors").arg(SpectrumFileMaxDetectors));
        document.DetectorIds.insert(detector.Id);
        const bool read = ForEachChild(QStringLiteral("RadDetectorInformation"), [&] {
            const QStringView name = xml_.name();
            if (name == QLatin1String("RadDetectorKindCode"))
                return ReadText(detector.KindCode);
            if (name == QLatin1String("RadDetectorDescription"))
                return ReadText(detector.Description);
            if (name == QLatin1String("RadDetectorLengthValue"))
                return ReadText(detector.LengthCm);
            if (name == QLatin1String("RadDetectorDiameterValue"))
                return ReadText(detector.DiameterCm);
            return Skip();
        });
        document.Detectors.push_back(std::move(detector));
        return read;
    }

    bool ReadMeasurement(Document& document) {
        Measurement measurement;
        measurement.Id = xml_.attributes().value(QLatin1String("id")).toString();
        if (document.MeasurementIds.contains(measurement.Id))
            return Fail(QStringLiteral("two RadMeasurement elements have the id \"%1\"")
                            .arg(ShownWord(measurement.Id)));
        if (document.MeasurementCount == SpectrumFileMaxMeasurements)
            return Fail(
                QStringLiteral("it holds more than %1 measurements").arg(SpectrumFileMaxMeasurements));
        document.MeasurementIds.insert(measurement.Id);
        ++document.MeasurementCount;
        const bool read = ForEachChild(QStringLiteral("RadMeasurement"), [&] {
            const QStringView name = xml_.name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(measurement.Remarks);
            if (name == QLatin1String("MeasurementClassCode"))
                return ReadText(measurement.ClassCode);
            if (name == QLatin1String("StartDateTime"))
                return ReadText(measurement.StartTime);
            if (name == QLatin1String("RealTimeDuration"))
                return ReadText(measurement.RealTime);
            if (name == QLatin1String("Spectrum"))
                return ReadSpectrum(measurement);
            return Skip();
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
        const QXmlStreamAttributes attributes = xml_.attributes();
        spectrum.Id = attributes.value(QLatin1String("id")).toString();
        spectrum.DetectorReference =
            attributes.value(QLatin1String("radDetectorInformationReference")).toString();
        const bool read = ForEachChild(QStringLiteral("Spectrum"), [&] {
            const QStringView name = xml_.name();
            if (name == QLatin1String("Remark"))
                return ReadRemark(spectrum.Remarks);
            if (name == QLatin1String("LiveTimeDuration"))
                return ReadText(spectrum.LiveTime);
            if (name == QLatin1String("ChannelData")) {
                if (xml_.attributes().hasAttribute(QLatin1String("compressionCode")))
                    spectrum.Compression =
                        xml_.attributes().value(QLatin1String("compressionCode")).toString();
                return ReadText(spectrum.ChannelData);
            }
            return Skip();
        });
        if (measurement.SpectrumIds.size() < 8)
            measurement.SpectrumIds.append(spectrum.Id);
        if (++measurement.SpectrumCount == 1)
            measurement.Spectrum = std::move(spectrum);
        return read;
    }

    QString parent_;
    int level_ = 0; // the elements open around the current one's children
    int remarkCount_ = 0;
};

// xsd:duration in seconds: "PT12.34S", "PT1H2M3.5S", "P1DT2H"; years and months have no fixed
// length and are refused.
bool DurationSeconds(const QString& raw, const QString& what, double& seconds, QString* reason) {
    const QString text = raw.trimmed();
    const auto bad = [&] {
        return Refuse(
            reason,
            QStringLiteral("the %1 '%2' is not a duration such as PT12.5S").arg(what, ShownWord(text)));
    };
    if (text.startsWith(u'-'))
        return Refuse(reason, QStringLiteral("the %1 %2 is negative").arg(what, ShownWord(text)));
    if (!text.startsWith(u'P'))
        return bad();
    seconds = 0.0;
    bool inTime = false;
    bool any = false;
    QString lastUnit;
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
        const std::optional<double> value = ParseDecimal(QStringView(text).mid(start, i - start));
        const bool fraction = QStringView(text).mid(start, i - start).contains(u'.');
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
        if (!value || scale == 0.0 || (fraction && unit != u'S') || lastUnit.contains(unit))
            return bad();
        lastUnit += unit;
        seconds += *value * scale;
        any = true;
    }
    if (!any)
        return bad();
    if (const std::optional<QString> why = BadSeconds(seconds))
        return Refuse(reason, QStringLiteral("the %1 %2 %3").arg(what, ShownWord(text), *why));
    return true;
}

// The counts of ChannelData, uncompressed or with its runs of zeros counted ("0 5" for five
// empty channels). The channels are counted before anything is allocated, so a hostile run
// length costs nothing.
bool DecodeChannels(const QString& text, bool countedZeroes, std::vector<uint64_t>& counts, QString* reason) {
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = begin + text.size();
    uint64_t channels = 0;
    bool zeroRun = false;
    QString bad;
    bool overflow = false;
    ForEachWord(begin, end, [&](const char16_t* b, const char16_t* e) {
        const QStringView word(b, e - b);
        const std::optional<uint64_t> value = ParseCount(word);
        if (!value) {
            bad = QStringLiteral("ChannelData holds '%1', not a whole count within 64 bits")
                      .arg(ShownWord(word));
            return false;
        }
        // A counted zero stands for no channel itself: the run after it says how many.
        const uint64_t add = zeroRun ? *value : countedZeroes && *value == 0 ? 0 : 1;
        zeroRun = countedZeroes && !zeroRun && *value == 0;
        if (__builtin_add_overflow(channels, add, &channels))
            overflow = true;
        return !overflow;
    });
    if (!bad.isEmpty())
        return Refuse(reason, bad);
    if (zeroRun)
        return Refuse(reason,
                      QStringLiteral("the counted zeroes of ChannelData end in a 0 without its run length"));
    if (overflow || channels > static_cast<uint64_t>(SpectrumFileMaxChannels))
        return Refuse(reason, QStringLiteral("it has %1 channels, more than %2")
                                  .arg(overflow ? QStringLiteral("more than 18446744073709551615")
                                                : QString::number(channels))
                                  .arg(SpectrumFileMaxChannels));
    counts.clear();
    counts.reserve(static_cast<std::size_t>(channels));
    zeroRun = false;
    ForEachWord(begin, end, [&](const char16_t* b, const char16_t* e) {
        const uint64_t value = *ParseCount(QStringView(b, e - b));
        if (zeroRun)
            counts.insert(counts.end(), static_cast<std::size_t>(value), 0);
        else if (!(countedZeroes && value == 0))
            counts.push_back(value);
        zeroRun = countedZeroes && !zeroRun && value == 0;
        return true;
    });
    return true;
}

QString Quoted(const QString& id) {
    return id.isEmpty() ? QStringLiteral("(no id)") : QStringLiteral("\"%1\"").arg(ShownWord(id));
}

// The measurement to read: the only one, or the first foreground.
const Measurement* TakenMeasurement(const Document& document, QString& choice, QString* reason) {
    if (document.MeasurementCount == 0) {
        Refuse(reason, QStringLiteral("it holds no RadMeasurement"));
        return nullptr;
    }
    if (document.MeasurementCount == 1)
        return &*document.First;
    if (!document.FirstForeground) {
        Refuse(reason, QStringLiteral("it holds %1 RadMeasurements and none of class Foreground")
                           .arg(document.MeasurementCount));
        return nullptr;
    }
    choice = QStringLiteral("RadMeasurement %1 (Foreground), %2 of %3")
                 .arg(Quoted(document.FirstForeground->Id))
                 .arg(document.FirstForegroundNumber)
                 .arg(document.MeasurementCount);
    return &*document.FirstForeground;
}

bool ReadDetectorOf(const Document& document, const SpectrumElement& spectrum, LoadedSpectrum& loaded,
                    QString* reason) {
    const DetectorInformation* detector = nullptr;
    for (const DetectorInformation& candidate : document.Detectors) {
        if (spectrum.DetectorReference.isEmpty() ? document.Detectors.size() == 1
                                                 : candidate.Id == spectrum.DetectorReference)
            detector = &candidate;
    }
    if (detector == nullptr) {
        if (!spectrum.DetectorReference.isEmpty())
            return Refuse(
                reason,
                QStringLiteral("the spectrum refers to the detector %1, which the file does not describe")
                    .arg(Quoted(spectrum.DetectorReference)));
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
        if (!value || BadSeconds(*value))
            return Refuse(reason, QStringLiteral("the detector's size '%1' is not a number of centimetres")
                                      .arg(ShownWord((*text)->trimmed())));
        *into = *value;
    }
    return true;
}

} // namespace

bool ReadN42(const QByteArray& text, LoadedSpectrum& loaded, QString* reason) {
    Document document;
    N42Walk walk(text, reason);
    if (!walk.Read(document))
        return false;
    loaded.Layout = SpectrumFileLayout::N42;
    const Measurement* measurement = TakenMeasurement(document, loaded.Choice, reason);
    if (measurement == nullptr)
        return false;
    const QString where = QStringLiteral("RadMeasurement %1").arg(Quoted(measurement->Id));
    if (measurement->SpectrumCount == 0)
        return Refuse(reason, QStringLiteral("%1 holds no Spectrum").arg(where));
    if (measurement->SpectrumCount > 1) {
        QStringList ids;
        for (const QString& id : measurement->SpectrumIds)
            ids.append(Quoted(id));
        return Refuse(
            reason, QStringLiteral("%1 holds %2 spectra (%3); only one spectrum can be read")
                        .arg(where)
                        .arg(measurement->SpectrumCount)
                        .arg(ids.join(QStringLiteral(", ")) +
                             (measurement->SpectrumCount > ids.size() ? QStringLiteral(", …") : QString())));
    }
    const SpectrumElement& spectrum = *measurement->Spectrum;
    if (!spectrum.ChannelData)
        return Refuse(reason, QStringLiteral("its Spectrum holds no ChannelData"));
    const QString compression = spectrum.Compression.value_or(QStringLiteral("None")).trimmed();
    if (compression != QLatin1String("None") && compression != QLatin1String("CountedZeroes"))
        return Refuse(reason,
                      QStringLiteral("its ChannelData is compressed as '%1', which is not read (only None "
                                     "and CountedZeroes)")
                          .arg(ShownWord(compression)));
    if (!DecodeChannels(*spectrum.ChannelData, compression == QLatin1String("CountedZeroes"), loaded.Counts,
                        reason))
        return false;
    if (measurement->RealTime) {
        double seconds = 0.0;
        if (!DurationSeconds(*measurement->RealTime, QStringLiteral("real time"), seconds, reason))
            return false;
        loaded.RealSeconds = seconds;
    }
    if (spectrum.LiveTime) {
        double seconds = 0.0;
        if (!DurationSeconds(*spectrum.LiveTime, QStringLiteral("live time"), seconds, reason))
            return false;
        loaded.LiveSeconds = seconds;
    }
    if (measurement->StartTime) {
        const QString start = measurement->StartTime->trimmed();
        loaded.StartTime = QDateTime::fromString(start, Qt::ISODateWithMs);
        if (!loaded.StartTime.isValid())
            return Refuse(reason, QStringLiteral("the start time '%1' is not a date and time such as "
                                                 "2026-12-16T10:30:00+01:00")
                                      .arg(ShownWord(start)));
    }
    if (!ReadDetectorOf(document, spectrum, loaded, reason))
        return false;
    QStringList remarks = measurement->Remarks;
    if (!remarks.isEmpty())
        loaded.Title = remarks.takeFirst();
    loaded.Remarks = document.Remarks + remarks + spectrum.Remarks;
    return true;
}
