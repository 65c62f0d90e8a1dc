#include "spectrumtool/SpectrumOutput.h"

#include <QStringList>
#include <algorithm>

#include "engine/DetectorType.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumfile/SpectrumText.h"

namespace {

constexpr double PassSeconds = 0.020; // the decays one analyzer pass represents

// The bench names of the sources in front of the shield, in the engine's order. The mixture is
// only ever "Unknown".
QString SourceNames(SpectrumSource source) {
    switch (source) {
    case SpectrumSource::Cs137:
        return QStringLiteral("Cs-137");
    case SpectrumSource::Co60:
        return QStringLiteral("Co-60");
    case SpectrumSource::Unknown:
        return QStringLiteral("Unknown");
    case SpectrumSource::All:
        return QStringLiteral("Unknown, Cs-137, Co-60");
    }
    return {};
}

} // namespace

SpectrumRecord BatchSpectrumRecord(const RunDescription& run, const ChannelTotals& counts,
                                   uint64_t historiesPerPass, const QDateTime& started) {
    const SpectrumOptions& options = run.SetUp;
    SpectrumRecord record;
    std::copy_n(counts.begin(), SpectrumFileChannels, record.Counts.begin());
    // From the histories, never from added times: a sum of shares gets the whole run's times.
    const double passes = static_cast<double>(run.Histories) / static_cast<double>(historiesPerPass);
    record.LiveSeconds = passes * PassSeconds;
    record.RealSeconds = record.LiveSeconds;
    record.StartTime = started;

    const bool semiconductor = DetectorTypeOf(options.ResolutionCoefficient) == DetectorType::Semiconductor;
    record.Detector = semiconductor ? DetectorKind::Semiconductor : DetectorKind::SodiumIodide;
    record.DetectorDiameterCm = 2.0 * options.RadiusCm;
    record.DetectorLengthCm = 2.0 * options.HalfLengthCm;
    // The same words as the analyzer's English remarks, then the run's own.
    record.Title = SourceNames(options.Source);
    record.Remarks = {
        QStringLiteral("Detector: %1, diameter %2 cm, height %3 cm, front face %4 cm from the source")
            .arg(semiconductor ? QStringLiteral("Semiconductor") : QStringLiteral("Scintillator"),
                 TrimmedDecimal(record.DetectorDiameterCm, 2), TrimmedDecimal(record.DetectorLengthCm, 2),
                 TrimmedDecimal(options.DistanceCm, 2)),
        QStringLiteral("Source: %1").arg(record.Title)};
    if (options.Physics == PhysicsModel::Realistic) {
        record.Remarks += QString::fromLatin1(RealisticPhysicsRemark.data(),
                                              static_cast<qsizetype>(RealisticPhysicsRemark.size()));
    }
    record.Remarks += RunRemarks(run);
    return record;
}

SpectrumRecord BatchSpectrumRecord(const SpectrumOptions& options, const SpectrumTotals& totals,
                                   const QDateTime& started) {
    return BatchSpectrumRecord(DescribeRun(options, totals.Seed, totals.Histories), totals.Counts,
                               totals.HistoriesPerPass, started);
}

QByteArray SpectrumOutputText(const SpectrumOptions& options, const SpectrumTotals& totals,
                              const QDateTime& started, const SpectrumFileStamp& stamp) {
    const SpectrumRecord record = BatchSpectrumRecord(options, totals, started);
    switch (options.Format) {
    case SpectrumOutputFormat::Table:
        return QByteArray::fromStdString(FormatSpectrum(totals));
    case SpectrumOutputFormat::Csv:
        return WriteSpectrum(SpectrumFormat::Csv, record, stamp);
    case SpectrumOutputFormat::N42:
        return WriteSpectrum(SpectrumFormat::N42, record, stamp);
    case SpectrumOutputFormat::Spe:
        return WriteSpectrum(SpectrumFormat::Spe, record, stamp);
    }
    return {};
}
