// The analyzer window: Start/Stop, the paced acquisition loop, the preset-time countdown,
// clearing and the reaction to a source inside the detector.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "analyzer/Detektor.h"
#include "analyzer/StatisticsTab.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/EditBoxExits.h"
#include "platform/Prompt.h"

void TForm2::Button1Click() {
    if (AcquisitionRunning) {
        StopAcquisition();
        return;
    }
    // Start
    const std::optional<int32_t> preset = TryStrToInt(Edit5->text());
    if (!preset) {
        // Refused like every other box: the text selected, the focus kept. Only Start judges this
        // box, so the box that the focus leaves for it judges its own text as ever.
        RefuseText(Edit5);
        return;
    }
    PresetSeconds = *preset;
    State.BeginPreset(PresetSeconds);
    // A preset on the live clock is counted after every pass instead of by the one-second ticks.
    if (PresetSeconds != 0 && State.RunPreset.Clock == PresetClock::Real)
        Timer3->start();
    AcquisitionRunning = true;
    ShowsAcquiring = true;
    Button1->setText(LangStr(TextId::Stop));
    Shape1->hide();
    Panel3->hide();
    Panel4->hide();
    ShowElapsedTimes();
    ElapsedPanel->show(); // where the cursor read-out stood
    RunAcquisition();
}

void TForm2::ChoosePhysics(PhysicsModel model) {
    if (AcquisitionRunning)
        return;
    State.Physics = model;
    TabStatistics->ShowFigures();
}

void TForm2::StopAcquisition() {
    AcquisitionRunning = false;
    ShowsAcquiring = false;
    Button1->setText(LangStr(TextId::Start));
    ElapsedPanel->hide();
    ShowIdlePanels();
    UpdateCursorAndRegion();
    Timer3->stop();
}

void TForm2::FinishAcquisition() {
    // The loop also ends when a window is closed, which clears only AcquisitionRunning; the
    // window must not go on reading "Stop" with a countdown that would start a new acquisition
    // when it runs out. A loop that ends because a newer Start runs leaves that one alone.
    if (AcquisitionRunning || !ShowsAcquiring)
        return;
    StopAcquisition();
}

void TForm2::RunAcquisition() {
    AcquisitionRunning = true;
    State.PassCount = 0;
    State.Times.BeginRun(std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    TabStatistics->StatisticsTimer->start();
    // The platform's driver runs the passes (analyzer/PassDriver.h): on the desktop the loop
    // nested here, which returns when the run has ended; in the browser a timer. A preset on the
    // live clock is counted after every pass, so that the run ends on the pass that reaches it.
    Passes->Run(
        [this] {
            RunPass();
            ShowElapsedTimes();
            if (AcquisitionRunning && State.RunPreset.Clock == PresetClock::Live &&
                State.RunPreset.Seconds != 0)
                CountDownLiveTime();
        },
        [this] { AcquisitionEnded(); });
}

void TForm2::RunPass() {
    State.RunPassHistories();
    RefreshPlot();
    ShowPlotBitmap();
    State.PassCount = 0;
}

void TForm2::Timer3Timer() {
    State.CountDownOneSecond();
    Edit5->setText(QString::number(State.RemainingSeconds));
    if (State.RemainingSeconds != 0)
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

void TForm2::CountDownLiveTime() {
    const int32_t before = State.RemainingSeconds;
    const bool ranOut = State.CountDownLiveTime();
    if (State.RemainingSeconds != before)
        Edit5->setText(QString::number(State.RemainingSeconds));
    if (!ranOut)
        return;
    // As the real-time countdown ends: the preset shown again, and Stop as if clicked.
    Edit5->setText(QString::number(PresetSeconds));
    Button1->click();
}

void TForm2::LiveTimePresetItemClick(bool checked) {
    // The next Start counts its preset on the chosen clock; a run under way keeps its own.
    State.PresetClockChoice = checked ? PresetClock::Live : PresetClock::Real;
}

void TForm2::ShowElapsedTimes() {
    // Tenths of seconds: a pass adds 0.02 s of live time, so the text changes a few times a
    // second rather than at every pass.
    const QString text =
        LangStr(TextId::ElapsedTimes)
            .arg(QString::asprintf("%.1f", State.Times.LiveSeconds()),
                 QString::asprintf("%.1f", State.Times.RealSeconds(std::chrono::steady_clock::now())));
    if (ElapsedLabel->text() != text)
        ElapsedLabel->setText(text);
}

void TForm2::BitBtn1Click(QObject* sender) {
    if (sender) {
        // Two separate texts: the title and the question are both alive while the box is shown.
        const QString title = LangStr(TextId::ConfirmationTitle);
        const QString text = LangStr(TextId::EraseSpectrumQuestion);
        if (ShowMessage(this, title, text, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
    }
    State.Clear();
    TabStatistics->ShowSpectrumFileName(); // the spectrum is no longer the opened file's
    RedrawAfterClear();
    TabStatistics->ShowFigures(); // also while acquiring, when the redraw leaves the tab to its timer
}

void TForm2::ReportSourceTooClose() {
    StopAcquisition();
    const QString title = LangStr(TextId::ErrorTitle);
    const QString text = LangStr(TextId::SourceTooClose);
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
