// The analyzer window: Start/Stop, the paced acquisition loop, the preset-time countdown,
// clearing and the reaction to a source inside the detector.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <thread>

#include "analyzer/Detektor.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/Prompt.h"

namespace {

constexpr std::chrono::milliseconds PassPeriod{20}; // a pass starts at most this often

} // namespace

void TForm2::Button1Click() {
    if (AcquisitionRunning) {
        // Stop
        AcquisitionRunning = false;
        ShowsAcquiring = false;
        Button1->setText(LangStr(203));
        ShowIdlePanels();
        UpdateCursorAndRegion();
        Timer3->stop();
        return;
    }
    // Start
    const std::optional<int32_t> preset = TryStrToInt(Edit5->text());
    if (!preset) {
        // Refused like every other box: the text selected, the focus kept.
        Edit5->setFocus(Qt::OtherFocusReason);
        Edit5->selectAll();
        return;
    }
    PresetSeconds = *preset;
    if (PresetSeconds != 0) {
        RemainingSeconds = PresetSeconds;
        Timer3->start();
    }
    AcquisitionRunning = true;
    ShowsAcquiring = true;
    Button1->setText(LangStr(219));
    Shape1->hide();
    Panel3->hide();
    Panel4->hide();
    RunAcquisition();
    FinishAcquisition();
}

void TForm2::FinishAcquisition() {
    // The loop also ends when a window is closed, which clears only AcquisitionRunning; the
    // window must not go on reading "Stop" with a countdown that would start a new acquisition
    // when it runs out. A loop that ends because a newer Start runs leaves that one alone.
    if (AcquisitionRunning || !ShowsAcquiring)
        return;
    ShowsAcquiring = false;
    Button1->setText(LangStr(203));
    ShowIdlePanels();
    UpdateCursorAndRegion();
    Timer3->stop();
}

void TForm2::RunAcquisition() {
    using Clock = std::chrono::steady_clock;
    AcquisitionRunning = true;
    PassDeadline = Clock::now() + PassPeriod;
    PassCount = 0;
    Times.BeginRun(Clock::now(), QDateTime::currentDateTime());
    StatisticsTimer->start();
    while (AcquisitionRunning) {
        RunPass();
        // Sleeping, not polling, keeps the processor free; a pass that took longer than the
        // period does not wait at all. On Windows the sleep counts whole milliseconds of its own
        // clock and may end just before the deadline: then it sleeps on until the deadline.
        while (Clock::now() < PassDeadline)
            std::this_thread::sleep_until(PassDeadline);
        QCoreApplication::processEvents();
        PassDeadline = Clock::now() + PassPeriod;
    }
    // A newer Start, run from inside this loop's event processing, has already ended this run
    // and begun its own, which is still under way.
    if (!AcquisitionRunning) {
        Times.EndRun(Clock::now());
        StatisticsTimer->stop();
        UpdateStatistics(); // with the run's final real time
    }
}

void TForm2::RunPass() {
    // TotalActivity + 1 histories, fewer only when one of them stops the acquisition.
    do {
        ::TrackPhoton(*this);
        ++PassCount;
    } while (PassCount <= TotalActivity && AcquisitionRunning);
    if (AcquisitionRunning) // a pass cut short by a source inside the crystal is no 20 ms
        Times.CountPass();
    RefreshPlot();
    ShowPlotBitmap();
    PassCount = 0;
}

void TForm2::Timer3Timer() {
    // A negative preset runs away from zero and never ends the acquisition; at the lowest 32-bit
    // number it stays there rather than run past it.
    if (RemainingSeconds > std::numeric_limits<int32_t>::min())
        --RemainingSeconds;
    Edit5->setText(QString::number(RemainingSeconds));
    if (RemainingSeconds != 0)
        return;
    Edit5->setText(QString::number(PresetSeconds));
    if (AcquisitionRunning) {
        Button1->click(); // runs Stop
    } else {
        // The acquisition already ended by a closed window: the countdown only ends.
        FinishAcquisition();
        Timer3->stop();
    }
}

void TForm2::BitBtn1Click(QObject* sender) {
    if (sender) {
        // Two separate texts: the title and the question are both alive while the box is shown.
        const QString title = LangStr(9);
        const QString text = LangStr(6);
        if (ShowMessage(this, title, text, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
    }
    Spectrum.fill(0);
    Times.Clear(std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    ShowSpectrumFileName(QString()); // the spectrum is no longer the opened file's
    RedrawAfterClear();
    UpdateStatistics(); // also while acquiring, when the redraw leaves the tab to its timer
}

void TForm2::ReportSourceTooClose() {
    Timer3->stop();
    AcquisitionRunning = false;
    ShowsAcquiring = false;
    Button1->setText(LangStr(203));
    ShowIdlePanels();
    UpdateCursorAndRegion();
    const QString title = LangStr(7);
    const QString text = LangStr(55);
    ShowMessage(this, title, text, PromptButtons::Ok, PromptIcon::Error);
}

void TForm2::FormClose() {
    AcquisitionRunning = false;
}

void TForm2::ShowIdlePanels() {
    Panel4->show();
    Panel3->show();
    Shape1->show();
}
