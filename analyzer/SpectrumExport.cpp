#include "analyzer/SpectrumExport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/PhysicsRemark.h"
#include "analyzer/SpectrumSaveDialog.h"
#include "engine/DetectorType.h"
#include "engine/EngineLifecycle.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "platform/Downloads.h"
#include "platform/NumberedFiles.h"
#include "platform/Prompt.h"
#include "platform/SaveFolders.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumfile/SpectrumText.h"

namespace {

// The sources of a set-up by the names the bench shows, in the engine's order. The mixture is
// only ever called by its bench name.
QString SourcesOut(const BenchSetUp& setUp) {
    QStringList names;
    if (setUp.SourcesEnabled[UnknownSource])
        names << LangStr(TextId::Unknown);
    if (setUp.SourcesEnabled[Cs137Source])
        names << QStringLiteral("Cs-137");
    if (setUp.SourcesEnabled[Co60Source])
        names << QStringLiteral("Co-60");
    return names.join(QStringLiteral(", "));
}

// "The set-up changed after the measurement started: the distance, the detector's size", or
// nothing when it did not.
QString ChangesRemark(const SetUpChanges& changes) {
    if (!changes.Any())
        return {};
    QStringList parts;
    if (changes.Source)
        parts << LangStr(TextId::SetUpChangedSource);
    if (changes.Distance)
        parts << LangStr(TextId::SetUpChangedDistance);
    if (changes.Size)
        parts << LangStr(TextId::SetUpChangedSize);
    if (changes.Type)
        parts << LangStr(TextId::SetUpChangedType);
    if (changes.Physics)
        parts << LangStr(TextId::SetUpChangedPhysics);
    return LangStr(TextId::SetUpChangedRemark).arg(parts.join(QStringLiteral(", ")));
}

} // namespace

std::optional<QString> TimingRemark(const std::optional<AcquisitionPreset>& preset) {
    if (!preset)
        return std::nullopt; // a spectrum cleared or opened and not acquired since: not known
    if (preset->Seconds == 0)
        return LangStr(TextId::NoTimingRemark);
    return LangStr(preset->Clock == PresetClock::Live ? TextId::LiveTimingRemark : TextId::RealTimingRemark)
        .arg(preset->Seconds);
}

SpectrumRecord AnalyzerSpectrumRecord(const AnalyzerModel& analyzer,
                                      std::chrono::steady_clock::time_point now, const QDateTime& wallNow) {
    SpectrumRecord record;
    for (int channel = 0; channel < SpectrumFileChannels; ++channel) {
        // The engine only ever adds to a counter, so a negative one can only be a wrapped one.
        const int32_t count = analyzer.Spectrum[static_cast<std::size_t>(channel)];
        record.Counts[static_cast<std::size_t>(channel)] =
            static_cast<uint64_t>(count >= 0 ? count : int64_t{count} + (int64_t{1} << 32));
    }
    record.LiveSeconds = analyzer.Times.LiveSeconds();
    // Every pass lasts at least its 20 ms; readers rely on real time ≥ live time, which the clock's
    // microseconds between a pass's deadline and the run's start could otherwise just miss.
    record.RealSeconds = std::max(analyzer.Times.RealSeconds(now), record.LiveSeconds);
    record.StartTime = analyzer.Times.StartTime().isValid() ? analyzer.Times.StartTime() : wallNow;

    // The set-up the measurement started with; a spectrum never measured here has the bench's.
    const BenchSetUp present = CurrentSetUp(analyzer);
    const BenchSetUp& setUp = analyzer.SetUp.Known() ? analyzer.SetUp.AtStart() : present;
    const bool semiconductor = setUp.Type == DetectorType::Semiconductor;
    record.Detector = semiconductor ? DetectorKind::Semiconductor : DetectorKind::SodiumIodide;
    record.DetectorDiameterCm = setUp.DiameterCm;
    record.DetectorLengthCm = setUp.LengthCm;

    record.Title = SourcesOut(setUp);
    record.Remarks = {
        LangStr(TextId::DetectorRemark)
            .arg(LangStr(semiconductor ? TextId::Semiconductor : TextId::Scintillator),
                 TrimmedDecimal(record.DetectorDiameterCm, 2), TrimmedDecimal(record.DetectorLengthCm, 2),
                 TrimmedDecimal(setUp.FrontFaceCm, 2)),
        LangStr(TextId::SourceRemark).arg(record.Title.isEmpty() ? LangStr(TextId::NoSource) : record.Title)};
    // Where the batch tool names it, after the source.
    if (const QString physics = PhysicsModelRemark(analyzer.SpectrumPhysics()); !physics.isEmpty())
        record.Remarks << physics;
    if (const std::optional<QString> timing = TimingRemark(analyzer.SpectrumPreset))
        record.Remarks << *timing;
    if (const QString changed = ChangesRemark(analyzer.SetUp.ChangedSince(present)); !changed.isEmpty())
        record.Remarks << changed;
    return record;
}

int32_t NextSpectrumNumber(const QString& folder) {
    static const QRegularExpression spectrumName(QStringLiteral("^([0-9]+)\\.(n42|spe|csv)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return NextFileNumber(folder, spectrumName);
}

void SaveSpectrumFromWindow(QWidget* parent, const AnalyzerModel& analyzer) {
    // The spectrum and its times as they are when the user asks; the dialog holds the
    // acquisition loop while it is open, but the wall clock goes on.
    const SpectrumRecord record =
        AnalyzerSpectrumRecord(analyzer, std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    const QString folder = SpectraSaveFolder(QString::fromStdString(ProgramDir)).Path;
    QDir().mkpath(folder); // an existing folder is no error; one that cannot be made shows at the write
    const QString proposed =
        QString::number(NextSpectrumNumber(folder)) + u'.' + FormatExtension(SpectrumFormat::N42);

    SpectrumSaveDialog dialog(parent, folder, proposed);
    // In the browser no modal may open inside another: the dialog asks nothing of its own, and the
    // replace question comes once it has closed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, FilesAreDownloads());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.ChosenPath();
    if (FilesAreDownloads() && QFileInfo::exists(path)) {
        const QString title = LangStr(TextId::ConfirmationTitle);
        const QString text = LangStr(TextId::ReplaceFileQuestion).arg(QFileInfo(path).fileName());
        if (ShowMessage(parent, title, text, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
    }
    const QByteArray text = WriteSpectrum(dialog.ChosenFormat(), record, StampNow());

    QString reason;
    if (SaveSpectrumText(path, text, &reason)) {
        OfferDownload(text, QFileInfo(path).fileName()); // the browser keeps it; memory would not
        ShowMessage(parent, LangStr(TextId::InformationTitle),
                    LangStr(TextId::SpectrumSaved).arg(QFileInfo(path).fileName()), PromptButtons::Ok,
                    PromptIcon::Information);
    } else {
        ShowMessage(parent, LangStr(TextId::ErrorTitle), reason, PromptButtons::Ok, PromptIcon::Error);
    }
}
