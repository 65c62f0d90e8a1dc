// Element names, their order and the code values follow ANSI N42.42-2012 (namespace
// http://physics.nist.gov/N42/2011/N42). Readers look for the root in the default namespace,
// so no prefix is written.
#include "spectrumfile/N42Writer.h"

#include <QXmlStreamWriter>

#include "spectrumfile/SpectrumText.h"

namespace {

const QString N42Namespace = QStringLiteral("http://physics.nist.gov/N42/2011/N42");
const QString InstrumentId = QStringLiteral("RadInstrumentInformation-1");
const QString DetectorId = QStringLiteral("RadDetectorInformation-1");
const QString MeasurementId = QStringLiteral("RadMeasurement-1");
const QString SpectrumId = QStringLiteral("Spectrum-1");
const QString CalibrationId = QStringLiteral("EnergyCalibration-1");

// xsd:duration in seconds: "PT12.34S".
QString Duration(double seconds) {
    return QStringLiteral("PT") + SecondsText(seconds) + u'S';
}

void WriteInstrument(QXmlStreamWriter& xml, const SpectrumFileStamp& stamp) {
    xml.writeStartElement(QStringLiteral("RadInstrumentInformation"));
    xml.writeAttribute(QStringLiteral("id"), InstrumentId);
    xml.writeTextElement(QStringLiteral("RadInstrumentManufacturerName"), QStringLiteral("Velorin"));
    xml.writeTextElement(QStringLiteral("RadInstrumentModelName"),
                         QStringLiteral("Velorin simulated multichannel analyzer"));
    // None of the standard's instrument classes is a simulator.
    xml.writeTextElement(QStringLiteral("RadInstrumentClassCode"), QStringLiteral("Other"));
    xml.writeStartElement(QStringLiteral("RadInstrumentVersion"));
    xml.writeTextElement(QStringLiteral("RadInstrumentComponentName"), QStringLiteral("Software"));
    xml.writeTextElement(QStringLiteral("RadInstrumentComponentVersion"), stamp.ProgramVersion);
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteDetector(QXmlStreamWriter& xml, const SpectrumRecord& record) {
    xml.writeStartElement(QStringLiteral("RadDetectorInformation"));
    xml.writeAttribute(QStringLiteral("id"), DetectorId);
    xml.writeTextElement(QStringLiteral("RadDetectorCategoryCode"), QStringLiteral("Gamma"));
    if (record.Detector == DetectorKind::SodiumIodide) {
        xml.writeTextElement(QStringLiteral("RadDetectorKindCode"), QStringLiteral("NaI"));
    } else {
        // The simulated semiconductor is of no particular material, so no material code fits.
        xml.writeTextElement(QStringLiteral("RadDetectorKindCode"), QStringLiteral("Other"));
        xml.writeTextElement(QStringLiteral("RadDetectorDescription"), QStringLiteral("Semiconductor"));
    }
    xml.writeTextElement(QStringLiteral("RadDetectorLengthValue"),
                         TrimmedDecimal(record.DetectorLengthCm, 3));
    xml.writeTextElement(QStringLiteral("RadDetectorDiameterValue"),
                         TrimmedDecimal(record.DetectorDiameterCm, 3));
    xml.writeEndElement();
}

// Every Spectrum must name an energy calibration. The one written is energy = channel number, which
// is no relation of this simulator; its remark says so, and readers that show channels lose nothing.
void WritePlaceholderCalibration(QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("EnergyCalibration"));
    xml.writeAttribute(QStringLiteral("id"), CalibrationId);
    xml.writeTextElement(QStringLiteral("Remark"), PlaceholderCalibrationRemark);
    xml.writeTextElement(QStringLiteral("CoefficientValues"), QStringLiteral("0 1 0"));
    xml.writeEndElement();
}

void WriteMeasurement(QXmlStreamWriter& xml, const SpectrumRecord& record) {
    xml.writeStartElement(QStringLiteral("RadMeasurement"));
    xml.writeAttribute(QStringLiteral("id"), MeasurementId);
    if (!record.Title.isEmpty())
        xml.writeTextElement(QStringLiteral("Remark"), record.Title);
    for (const QString& remark : record.Remarks)
        xml.writeTextElement(QStringLiteral("Remark"), remark);
    xml.writeTextElement(QStringLiteral("MeasurementClassCode"), QStringLiteral("Foreground"));
    xml.writeTextElement(QStringLiteral("StartDateTime"), DateTimeWithOffset(record.StartTime));
    xml.writeTextElement(QStringLiteral("RealTimeDuration"), Duration(record.RealSeconds));

    xml.writeStartElement(QStringLiteral("Spectrum"));
    xml.writeAttribute(QStringLiteral("id"), SpectrumId);
    xml.writeAttribute(QStringLiteral("radDetectorInformationReference"), DetectorId);
    xml.writeAttribute(QStringLiteral("energyCalibrationReference"), CalibrationId);
    xml.writeTextElement(QStringLiteral("LiveTimeDuration"), Duration(record.LiveSeconds));
    xml.writeStartElement(QStringLiteral("ChannelData"));
    xml.writeAttribute(QStringLiteral("compressionCode"), QStringLiteral("None"));
    std::string counts = CountsText(record, " ");
    counts.pop_back(); // single blanks between the counts, none after the last
    xml.writeCharacters(QString::fromLatin1(counts.data(), static_cast<qsizetype>(counts.size())));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
}

} // namespace

QByteArray WriteN42(const SpectrumRecord& record, const SpectrumFileStamp& stamp) {
    QByteArray text;
    text.reserve(record.Counts.size() * 8 + 4096);
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(N42Namespace);
    xml.writeStartElement(N42Namespace, QStringLiteral("RadInstrumentData"));
    xml.writeAttribute(QStringLiteral("n42DocUUID"), stamp.DocumentId.toString(QUuid::WithoutBraces));
    xml.writeAttribute(QStringLiteral("n42DocDateTime"), DateTimeWithOffset(stamp.Written));
    xml.writeTextElement(QStringLiteral("RadInstrumentDataCreatorName"),
                         QStringLiteral("Velorin ") + stamp.ProgramVersion);
    WriteInstrument(xml, stamp);
    WriteDetector(xml, record);
    WritePlaceholderCalibration(xml);
    WriteMeasurement(xml, record);
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}
