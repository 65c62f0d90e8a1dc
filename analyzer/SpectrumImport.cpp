#include "analyzer/SpectrumImport.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <utility>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/SpectrumComparison.h"
#include "analyzer/SpectrumFileWindow.h"
#include "analyzer/SpectrumOpenDialog.h"
#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "platform/Prompt.h"
#include "platform/SaveFolders.h"
#include "spectrumfile/SpectrumFileReader.h"

namespace {

constexpr auto OpenChannels = static_cast<std::size_t>(SpectrumFileChannels);

struct ChosenSpectrum {
    LoadedSpectrum Spectrum;
    QString FileName; // without its folder, as the messages, the legend and the tab name it
};

// Asks for a file in the Spectra folder; nothing when the dialog is cancelled.
std::optional<QString> ChooseSpectrumFile(QWidget* parent, TextId title) {
    // Before the first save the Spectra folder may not exist yet; QFileDialog would then open
    // its parent with "Spectra" typed as a file name, so the dialog starts in the nearest folder
    // that exists instead (nothing is created just by looking).
    QFileInfo folder(SpectraSaveFolder(QString::fromStdString(ProgramDir)).Path);
    while (!folder.isDir() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    SpectrumOpenDialog dialog(parent, LangStr(title), folder.absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ChosenPath();
}

// Reads a file; one the reader refuses is reported with its reason (which names the file).
std::optional<ChosenSpectrum> ReadChosen(QWidget* parent, const QString& path) {
    QString reason;
    std::optional<LoadedSpectrum> spectrum = ReadSpectrumFile(path, &reason);
    if (!spectrum) {
        ShowMessage(parent, LangStr(TextId::ErrorTitle), reason, PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    return ChosenSpectrum{std::move(*spectrum), QFileInfo(path).fileName()};
}

void RefuseWith(QWidget* parent, const QString& message) {
    ShowMessage(parent, LangStr(TextId::ErrorTitle), message, PromptButtons::Ok, PromptIcon::Error);
}

// A file that offered several spectra: which one was taken.
void ReportChoice(QWidget* parent, const ChosenSpectrum& chosen) {
    if (!chosen.Spectrum.Choice.isEmpty())
        ShowMessage(parent, LangStr(TextId::InformationTitle),
                    LangStr(TextId::SeveralSpectraTaken).arg(chosen.FileName, chosen.Spectrum.Choice),
                    PromptButtons::Ok, PromptIcon::Information);
}

bool HasCounts(const SpectrumCounters& spectrum) {
    return std::any_of(spectrum.begin(), spectrum.end(), [](int32_t count) { return count != 0; });
}

} // namespace

std::optional<QString> OpenRefusal(const std::vector<uint64_t>& counts, const QString& fileName) {
    if (counts.size() != OpenChannels)
        return LangStr(TextId::OpenTakes4096Channels).arg(fileName).arg(counts.size());
    constexpr auto Largest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const auto tooLarge =
        std::find_if(counts.begin(), counts.end(), [](uint64_t count) { return count > Largest; });
    if (tooLarge != counts.end())
        return LangStr(TextId::ChannelTooLarge).arg(fileName).arg(tooLarge - counts.begin()).arg(*tooLarge);
    return std::nullopt;
}

std::optional<QString> CompareRefusal(const std::vector<uint64_t>& counts, const QString& fileName) {
    if (!IsComparableChannelCount(counts.size()))
        return LangStr(TextId::ComparisonChannelRange).arg(fileName).arg(counts.size());
    return std::nullopt;
}

namespace {

bool RefusedWhileAcquiring(QWidget* parent) {
    if (!AcquisitionRunning)
        return false;
    ShowMessage(parent, LangStr(TextId::InformationTitle), LangStr(TextId::StopBeforeOpening),
                PromptButtons::Ok, PromptIcon::Information);
    return true;
}

} // namespace

void OpenSpectrumIntoWindow(SpectrumFileWindow& window) {
    QWidget* parent = window.DialogParent();
    if (RefusedWhileAcquiring(parent))
        return;
    if (const std::optional<QString> path = ChooseSpectrumFile(parent, TextId::OpenSpectrumTitle))
        OpenSpectrumFileIntoWindow(window, *path);
}

void OpenSpectrumFileIntoWindow(SpectrumFileWindow& window, const QString& path) {
    QWidget* parent = window.DialogParent();
    if (RefusedWhileAcquiring(parent))
        return;
    const std::optional<ChosenSpectrum> chosen = ReadChosen(parent, path);
    if (!chosen)
        return;
    const LoadedSpectrum& spectrum = chosen->Spectrum;
    if (const std::optional<QString> refusal = OpenRefusal(spectrum.Counts, chosen->FileName)) {
        RefuseWith(parent, *refusal);
        return;
    }
    // Two separate texts, as Clear keeps them: the title and the question.
    if (HasCounts(window.Model().Spectrum)) {
        const QString title = LangStr(TextId::ConfirmationTitle);
        const QString text = LangStr(TextId::ReplaceSpectrumQuestion).arg(chosen->FileName);
        if (ShowMessage(parent, title, text, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
    }
    LoadSpectrumIntoWindow(window, spectrum.Counts, spectrum.LiveSeconds.value_or(0.0),
                           spectrum.RealSeconds.value_or(0.0), spectrum.StartTime, chosen->FileName);
    ReportChoice(parent, *chosen);
}

void CompareSpectrumInWindow(SpectrumFileWindow& window) {
    QWidget* parent = window.DialogParent();
    const std::optional<QString> path = ChooseSpectrumFile(parent, TextId::CompareTitle);
    if (!path)
        return;
    std::optional<ChosenSpectrum> chosen = ReadChosen(parent, *path);
    if (!chosen)
        return;
    if (const std::optional<QString> refusal = CompareRefusal(chosen->Spectrum.Counts, chosen->FileName)) {
        RefuseWith(parent, *refusal);
        return;
    }
    ShowComparisonInWindow(window, std::move(chosen->Spectrum.Counts), chosen->Spectrum.LiveSeconds,
                           chosen->FileName);
    ReportChoice(parent, *chosen);
}

void LoadSpectrumIntoWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            double liveSeconds, double realSeconds, const QDateTime& started,
                            const QString& fileName) {
    window.Model().LoadSpectrum(counts, liveSeconds, realSeconds, started, fileName);
    window.SpectrumReplaced();
}

void ShowComparisonInWindow(SpectrumFileWindow& window, std::vector<uint64_t> counts,
                            std::optional<double> liveSeconds, const QString& fileName) {
    window.Model().Comparison.Show(std::move(counts), liveSeconds, fileName);
    window.ComparisonChanged();
}
