#include "analyzer/SpectrumImport.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <variant>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/PhysicsRemark.h"
#include "analyzer/SpectrumComparison.h"
#include "analyzer/SpectrumFileWindow.h"
#include "analyzer/SpectrumOpenDialog.h"
#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "platform/Downloads.h"
#include "platform/Prompt.h"
#include "platform/SaveFolders.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFileUse.h"

namespace {

constexpr auto OpenChannels = static_cast<std::size_t>(SpectrumFileChannels);

struct ChosenSpectrum {
    LoadedSpectrum Spectrum;
    QString FileName; // without its folder, as the messages, the legend and the tab name it
};

// Asks for a file in the Spectra folder (in the browser, which keeps no folder: an upload) and
// hands its path on; a cancelled choice says nothing.
void ChooseSpectrumFile(QWidget* parent, TextId title, std::function<void(const QString& path)> chosen) {
    if (FilesAreDownloads()) {
        AskForUpload(QStringLiteral("(*.n42 *.spe *.csv *.txt *.chn *.spc *.cnf *.xml)"), std::move(chosen));
        return;
    }
    // Before the first save the Spectra folder may not exist yet; QFileDialog would then open
    // its parent with "Spectra" typed as a file name, so the dialog starts in the nearest folder
    // that exists instead (nothing is created just by looking).
    QFileInfo folder(SpectraSaveFolder(QString::fromStdString(ProgramDir)).Path);
    while (!folder.isDir() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    SpectrumOpenDialog dialog(parent, LangStr(title), folder.absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted)
        return;
    chosen(dialog.ChosenPath());
}

// The reader's reasons and notes in the chosen language: each reason's number is its string key.
QString InChosenLanguage(const SpectrumFileMessage& message) {
    return MessageText(message,
                       [](SpectrumFileReason reason) { return LangStr(static_cast<int32_t>(reason)); });
}

void RefuseWith(QWidget* parent, const QString& message) {
    ShowMessage(parent, LangStr(TextId::ErrorTitle), message, PromptButtons::Ok, PromptIcon::Error);
}

// Reads the chosen file. A file the reader refuses is reported with its reason, which names the
// file, in the chosen language.
// Compare accepts counts that are not whole numbers; Open refuses them (CountsForOpen says why).
std::optional<ChosenSpectrum> ReadChosen(QWidget* parent, const QString& path, bool acceptFractional) {
    SpectrumReadOptions options;
    options.AcceptFractionalCounts = acceptFractional;
    SpectrumReadResult read = ReadSpectrumFileAt(path, options);
    if (!read.Spectrum) {
        RefuseWith(parent, RefusalText(read.Refusal, [](SpectrumFileReason reason) {
                       return LangStr(static_cast<int32_t>(reason));
                   }));
        return std::nullopt;
    }
    return ChosenSpectrum{std::move(*read.Spectrum), QFileInfo(path).fileName()};
}

// What the reader read past, dropped or chose (the measurement taken of several, an energy column,
// a start it could not read): one message, a line for each, in the chosen language.
void ReportNotes(QWidget* parent, const ChosenSpectrum& chosen) {
    if (chosen.Spectrum.Notes.empty())
        return;
    QStringList lines;
    for (const SpectrumFileMessage& note : chosen.Spectrum.Notes)
        lines << InChosenLanguage(note);
    ShowMessage(parent, LangStr(TextId::InformationTitle),
                chosen.FileName + QStringLiteral(":\n") + lines.join('\n'), PromptButtons::Ok,
                PromptIcon::Information);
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
    if (RefusedWhileAcquiring(window.DialogParent()))
        return;
    ChooseSpectrumFile(window.DialogParent(), TextId::OpenSpectrumTitle,
                       [&window](const QString& path) { OpenSpectrumFileIntoWindow(window, path); });
}

void OpenSpectrumFileIntoWindow(SpectrumFileWindow& window, const QString& path) {
    QWidget* parent = window.DialogParent();
    if (RefusedWhileAcquiring(parent))
        return;
    const std::optional<ChosenSpectrum> chosen = ReadChosen(parent, path, true);
    if (!chosen)
        return;
    const LoadedSpectrum& spectrum = chosen->Spectrum;
    const std::variant<OpenCounts, SpectrumFileMessage> taken = CountsForOpen(spectrum, chosen->FileName);
    if (const auto* refusal = std::get_if<SpectrumFileMessage>(&taken)) {
        RefuseWith(parent, InChosenLanguage(*refusal));
        return;
    }
    const OpenCounts& open = std::get<OpenCounts>(taken);
    if (const std::optional<QString> refusal = OpenRefusal(open.Counts, chosen->FileName)) {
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
    LoadSpectrumIntoWindow(window, open.Counts, spectrum.LiveSeconds.value_or(0.0),
                           spectrum.RealSeconds.value_or(0.0), spectrum.StartTime, chosen->FileName,
                           CombinedNote(spectrum.Channels(), open), PhysicsModelOfRemarks(spectrum.Remarks));
    ReportNotes(parent, *chosen);
}

void CompareSpectrumInWindow(SpectrumFileWindow& window) {
    QWidget* parent = window.DialogParent();
    ChooseSpectrumFile(parent, TextId::CompareTitle, [&window, parent](const QString& path) {
        std::optional<ChosenSpectrum> chosen = ReadChosen(parent, path, true);
        if (!chosen)
            return;
        if (const std::optional<SpectrumFileMessage> refusal =
                CompareRefusal(chosen->Spectrum, chosen->FileName)) {
            RefuseWith(parent, InChosenLanguage(*refusal));
            return;
        }
        ShowComparisonInWindow(window, ComparisonValues(chosen->Spectrum), chosen->Spectrum.LiveSeconds,
                               chosen->FileName);
        ReportNotes(parent, *chosen);
    });
}

QString SpectrumFileNoteText(const std::optional<SpectrumFileMessage>& note) {
    return note ? InChosenLanguage(*note) : QString();
}

void LoadSpectrumIntoWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            double liveSeconds, double realSeconds, const QDateTime& started,
                            const QString& fileName, std::optional<SpectrumFileMessage> note,
                            PhysicsModel physics) {
    window.Model().LoadSpectrum(counts, liveSeconds, realSeconds, started, fileName);
    window.Model().SpectrumFileNote = std::move(note);
    window.Model().SpectrumFilePhysics = physics;
    window.SpectrumReplaced();
}

void ShowComparisonInWindow(SpectrumFileWindow& window, std::vector<double> counts,
                            std::optional<double> liveSeconds, const QString& fileName) {
    window.Model().Comparison.Show(std::move(counts), liveSeconds, fileName);
    window.ComparisonChanged();
}

void ShowComparisonInWindow(SpectrumFileWindow& window, const std::vector<uint64_t>& counts,
                            std::optional<double> liveSeconds, const QString& fileName) {
    ShowComparisonInWindow(window, std::vector<double>(counts.begin(), counts.end()), liveSeconds, fileName);
}
