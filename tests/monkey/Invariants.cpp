#include "tests/monkey/Invariants.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "analyzer/Detektor.h"
#include "analyzer/RegionFigures.h"
#include "analyzer/StatisticsTab.h"
#include "localization/Language.h"
#include "platform/Conversion.h"

namespace {

QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << QDir(root).relativeFilePath(it.filePath());
    }
    return files;
}

} // namespace

Invariants::Invariants(QString root, QStringList allowed)
    : Root(std::move(root)), Allowed(std::move(allowed)), Before(FilesUnder(Root)) {}

std::optional<QString> Invariants::Check(const TForm2& form, Action action) {
    if (auto found = CheckCounters(form, action.Cleared))
        return found;
    if (auto found = CheckRegion(form, action.SelectionRun))
        return found;
    if (auto found = CheckCaption(form))
        return found;
    if (auto found = CheckOpenedAndCompared(form))
        return found;
    return CheckFiles();
}

std::optional<QString> Invariants::CheckOpenedAndCompared(const TForm2& form) {
    const bool shown = form.Model().Comparison.Shown();
    if (form.RemoveComparisonItem->isEnabled() != shown)
        return QStringLiteral("\"Remove comparison\" is %1 with %2 comparison shown")
            .arg(form.RemoveComparisonItem->isEnabled() ? QStringLiteral("enabled")
                                                        : QStringLiteral("disabled"),
                 shown ? QStringLiteral("a") : QStringLiteral("no"));
    if (form.ComparisonLegend->isHidden() == shown)
        return QStringLiteral("the comparison's legend is %1 with %2 comparison shown")
            .arg(shown ? QStringLiteral("hidden") : QStringLiteral("showing"),
                 shown ? QStringLiteral("a") : QStringLiteral("no"));
    if (shown && !form.ComparisonLegend->text().contains(form.Model().Comparison.FileName().left(8)))
        return QStringLiteral("the legend \"%1\" does not name %2")
            .arg(form.ComparisonLegend->text(), form.Model().Comparison.FileName());
    // The statistics tab names the file the spectrum came from, and nothing once it is cleared.
    const QString& name = form.Model().SpectrumFileName;
    if (form.TabStatistics->SpectrumFileLabel->isHidden() != name.isEmpty() ||
        (!name.isEmpty() &&
         form.TabStatistics->SpectrumFileLabel->toolTip() != LangStr(TextId::SpectrumFileName).arg(name)))
        return QStringLiteral("the statistics tab shows \"%1\" for the file \"%2\"")
            .arg(form.TabStatistics->SpectrumFileLabel->isHidden()
                     ? QString()
                     : form.TabStatistics->SpectrumFileLabel->toolTip(),
                 name);
    return std::nullopt;
}

std::optional<QString> Invariants::CheckCounters(const TForm2& form, bool clearedNow) {
    int64_t total = 0;
    for (std::size_t channel = 0; channel < form.Model().Spectrum.size(); ++channel) {
        const int32_t count = form.Model().Spectrum[channel];
        if (count < 0)
            return QStringLiteral("channel %1 holds %2 counts").arg(channel).arg(count);
        total += count;
    }
    // A Clear answered Yes zeroes the counters; an acquisition may have counted again since.
    if (total < LastTotal && !clearedNow)
        return QStringLiteral("the total fell from %1 to %2 without a Clear").arg(LastTotal).arg(total);
    LastTotal = total;
    return std::nullopt;
}

std::optional<QString> Invariants::CheckRegion(const TForm2& form, bool selectionRun) {
    const int32_t low = form.Model().RegionLow;
    const int32_t high = form.Model().RegionHigh;
    const bool moved = low != LastLow || high != LastHigh;
    LastLow = low;
    LastHigh = high;
    const auto bounds =
        QStringLiteral("region %1..%2 (%3)")
            .arg(low)
            .arg(high)
            .arg(form.Model().RegionValid ? QStringLiteral("valid") : QStringLiteral("not valid"));
    if (low < 0 || low > 4096 || high < 0 || high > 4096)
        return bounds + QStringLiteral(": a bound outside 0..4096");
    if (!form.Model().RegionValid)
        return std::nullopt;
    // The one exception the analyzer's design makes: the first press of a Ctrl + Alt + arrow run
    // moves one bound alone and may cross them (a tap is such a first press); the crossed pair
    // then stays until the bounds move again. Nothing else may cross them, no drag on the plot
    // however short.
    if (low > high && moved && !selectionRun)
        return bounds + QStringLiteral(": low above high");
    // While acquiring, the figures are hidden and follow at the Stop.
    if (AcquisitionRunning)
        return std::nullopt;
    const std::optional<RegionFigures> expected = ComputeRegionFigures(form.Model().Spectrum, low, high);
    const int32_t gross = expected ? expected->Gross : 0;
    const int32_t background = expected ? expected->Background : 0;
    const int32_t net = expected ? expected->Net : 0;
    if (form.Model().RegionGross != gross || form.Model().RegionBackground != background ||
        form.Model().RegionNet != net)
        return bounds + QStringLiteral(": figures %1/%2/%3, the bounds give %4/%5/%6")
                            .arg(form.Model().RegionGross)
                            .arg(form.Model().RegionBackground)
                            .arg(form.Model().RegionNet)
                            .arg(gross)
                            .arg(background)
                            .arg(net);
    if (expected &&
        (form.Edit12->text() != QString::number(gross) ||
         form.Edit13->text() != QString::number(background) || form.Edit14->text() != QString::number(net)))
        return bounds + QStringLiteral(": the boxes show %1/%2/%3, the bounds give %4/%5/%6")
                            .arg(form.Edit12->text(), form.Edit13->text(), form.Edit14->text())
                            .arg(gross)
                            .arg(background)
                            .arg(net);
    // The statistics tab describes an ordered region only (crossed bounds have no counting
    // statistics).
    const QString channels = QStringLiteral("%1 \u2013 %2").arg(low).arg(high);
    if (low <= high && form.TabStatistics->RegionChannelsEdit->text() != channels)
        return bounds + QStringLiteral(": the statistics tab shows channels %1")
                            .arg(form.TabStatistics->RegionChannelsEdit->text());
    return std::nullopt;
}

std::optional<QString> Invariants::CheckCaption(const TForm2& form) {
    const QString expected = LangStr(AcquisitionRunning ? TextId::Stop : TextId::Start);
    if (form.Button1->text() != expected)
        return QStringLiteral("the button reads \"%1\" with AcquisitionRunning %2")
            .arg(form.Button1->text(), AcquisitionRunning ? QStringLiteral("true") : QStringLiteral("false"));
    return std::nullopt;
}

std::optional<QString> Invariants::CheckCountdownTick(const TForm2& form) const {
    const QString shown = form.Edit5->text();
    if (!TryStrToInt(shown))
        return QStringLiteral("the countdown shows \"%1\"").arg(shown);
    return std::nullopt;
}

QStringList Invariants::NewFiles() const {
    QStringList made;
    for (const QString& file : FilesUnder(Root))
        if (!Before.contains(file))
            made << file;
    return made;
}

std::optional<QString> Invariants::CheckFiles() const {
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+\\.(jpg|n42|spe|csv)$"));
    for (const QString& file : NewFiles()) {
        const QFileInfo info(QDir(Root).filePath(file));
        const QString folder = QDir::cleanPath(info.absolutePath());
        const bool allowedFolder = Allowed.contains(folder);
        if (Allowed.contains(QDir::cleanPath(info.absoluteFilePath())) && info.isDir())
            continue; // the pictures or spectra folder itself
        if (!allowedFolder || !info.isFile() || !numbered.match(info.fileName()).hasMatch())
            return QStringLiteral("a file appeared: %1").arg(file);
    }
    return std::nullopt;
}
