#pragma once
// The multichannel analyzer window: the controls of the spectrum tab and their handlers,
// acquisition control, the drawing of the plot, the cursor and the region. What it shows lives
// in its AnalyzerModel; the statistics tab is a widget of its own that reads the same model.
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/PassDriver.h"
#include "analyzer/SpectrumFileWindow.h"

class EditBoxExits;
class ImageBox;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QTabWidget;
class QTimer;
class StatisticsTab;
class UpDownStepper;
struct RegionFigures;

class TForm2 : public QWidget, public SpectrumFileWindow {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr); // FormCreate
    ~TForm2() override;

    AnalyzerModel& Model() override { return State; }
    const AnalyzerModel& Model() const { return State; }
    bool AwaitsSetUp() const { return FirstActivation; }            // the one-time set-up has not run
    bool CaptionsAreLocalized() const { return CaptionsLocalized; } // ApplyCaptions has succeeded

    // ---- Controls, named as in the window design ------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* Edit1 = nullptr; // full scale, counts
    UpDownStepper* UpDown1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // automatic full scale
    QPushButton* Button1 = nullptr; // Start / Stop
    QLineEdit* Edit5 = nullptr;     // preset time, seconds
    QPushButton* BitBtn1 = nullptr; // Clear
    QFrame* Panel3 = nullptr;       // region of interest
    QLabel* Label13 = nullptr;
    QLineEdit* Edit10 = nullptr;    // bound to RegionLow
    QLineEdit* Edit11 = nullptr;    // bound to RegionHigh
    QPushButton* Button2 = nullptr; // Accept
    QLabel* Label1 = nullptr;
    QLineEdit* Edit4 = nullptr; // peak position
    QLabel* Label17 = nullptr;
    QLineEdit* Edit12 = nullptr;      // gross
    QLineEdit* Edit13 = nullptr;      // background
    QLineEdit* Edit14 = nullptr;      // net
    ImageBox* Image1 = nullptr;       // axes
    ImageBox* Image3 = nullptr;       // points
    QFrame* Shape1 = nullptr;         // cursor line
    UpDownStepper* UpDown3 = nullptr; // lowest channel
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    UpDownStepper* UpDown2 = nullptr; // highest channel
    QFrame* Panel4 = nullptr;         // cursor read-out
    // In the cursor read-out's place while acquiring, when that is hidden: the spectrum's live
    // and real time so far.
    QFrame* ElapsedPanel = nullptr;
    QLabel* ElapsedLabel = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;
    StatisticsTab* TabStatistics = nullptr;
    QLabel* ComparisonLegend = nullptr; // above the plot: the comparison's file and factor
    QTimer* Timer1 = nullptr;           // one-time set-up, 20 ms after the first activation
    QTimer* Timer3 = nullptr;           // preset-time countdown, 1000 ms
    QMenu* PopupMenu1 = nullptr;
    QAction* Kpmentse1 = nullptr;            // "Save picture"
    QAction* SaveSpectrumItem = nullptr;     // "Save spectrum…"
    QAction* LogarithmicScaleItem = nullptr; // check item: the count axis in decades
    QAction* OpenSpectrumItem = nullptr;     // "Open spectrum…"
    QAction* CompareItem = nullptr;          // "Compare with a spectrum…"
    QAction* RemoveComparisonItem = nullptr; // enabled while a comparison is shown
    QAction* RemoveRegionItem = nullptr;     // enabled while a region is shown
    QAction* LiveTimePresetItem = nullptr;   // check item: the preset counts live time

    // ---- Handlers and routines that the bench, the tests and the benchmarks call -----------
    void FormActivate();
    void ApplyCaptions();
    void Timer1Timer();
    void SyncBenchDetector(); // runs TheBenchLink().SyncBenchDetector if installed
    void Button1Click();      // Start / Stop
    // The passes driven the other platform's way (tests of both drivers); only while idle.
    void DrivePassesWith(PassDriverKind kind);
    void RunPass(); // one pass of the loop: histories, scales, picture
    void Timer3Timer();
    void BitBtn1Click(QObject* sender); // clear; sender == nullptr: without asking
    void RefreshPlot();
    void RedrawAfterClear();
    void UpDown2Click(bool next);
    void UpDown3Click(bool next);
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void UpdateCursorAndRegion();
    void Button2Click(); // Accept
    void RemoveRegionItemClick();
    void RemoveComparisonItemClick();
    void OpenSpectrumFile(const QString& path); // Open for a file already named, with its messages
    // The physics model the next Start measures with, taken only while idle (the bench asks to
    // stop first); the statistics name it at once for a spectrum not measured yet.
    void ChoosePhysics(PhysicsModel model);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- Controls that nothing outside the window reads -------------------------------------
    QWidget* TabSpektrum = nullptr;
    QFrame* Panel5 = nullptr; // full scale
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label18 = nullptr;
    QFrame* Panel1 = nullptr; // black frame of the plot
    QLabel* Label12 = nullptr;

    // ---- Controls (DetektorControls.cpp) -------------------------------------------------------
    void BuildControls();
    void ConnectHandlers();

    // ---- Creation and localization (Detektor.cpp) -------------------------------------------
    void ResetAnalyzer();
    void FormClose();
    void Kpmentse1Click();
    void SaveSpectrumItemClick();
    // Leaving a box and Enter in it, for the boxes that judge their text (EditBoxExits).
    void BoxLeft(QLineEdit* box);
    bool BoxKey(QLineEdit* box, char16_t key);
    void RefuseInput(QLineEdit* box); // select the whole text, keep the focus

    // ---- Acquisition (DetektorAcquisition.cpp) -----------------------------------------------
    void RunAcquisition();
    void AcquisitionEnded(); // the driver's end of a run: its times, then the idle look
    void ReportSourceTooClose();
    void StopAcquisition();   // the idle look: "Start", the read-outs and the cursor, no countdown
    void FinishAcquisition(); // back to the idle look when the loop has ended
    void ShowIdlePanels();    // Panel4, Panel3, Shape1, in this order
    void CountDownLiveTime(); // after a pass of a run whose preset counts live time
    void ShowElapsedTimes();  // the spectrum's live and real time in ElapsedPanel
    void LiveTimePresetItemClick(bool checked);

    // ---- Plot and scales (DetektorPlot.cpp) ----------------------------------------------
    void DrawAxes();
    void DrawAxisLines(QPainter& painter, int32_t length, int32_t height) const; // from the origin
    void UpDown1Click(bool next); // on the logarithmic scale: one decade
    void LogarithmicScaleItemClick(bool checked);
    void Edit1KeyPress(char16_t key); // Enter (13) acts like leaving the box
    void Edit2KeyPress(char16_t key);
    void Edit3KeyPress(char16_t key);
    void ShowPlotBitmap();   // Image3's picture := a copy of PlotBitmap, with the comparison
    void RedrawForScreen();  // the axes and the plot anew at the device pixels of the window's screen
    void RenewPlotPicture(); // the same without the repaint: the bitmap and the comparison's layer

    // ---- Cursor and region (DetektorRegion.cpp) ------------------------------------------
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift); // true: handled and consumed
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    void Image3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image3MouseMove(Qt::MouseButtons buttons, int x, int y);
    void Image3MouseUp(Qt::MouseButton button, int x, int y);
    void Edit4Exit(QLineEdit* box); // Edit10 or Edit11
    void Edit4KeyPress(QLineEdit* box, char16_t key);
    void PlaceCursorLine();                                         // Shape1 at the model's cursor column
    void DrawRegion(const RegionFigures& figures, QImage& picture); // yellow lines
    void ApplyDragRun(int32_t x, int32_t y); // the pointer over the plot with the left button down

    // ---- Opening and comparing spectra (DetektorSpectrumFiles.cpp) ---------------------------
    void BuildSpectrumFileControls(); // the menu items, connected, and the comparison's legend
    void OpenSpectrumItemClick();     // OpenSpectrumIntoWindow(*this)
    void CompareItemClick();          // CompareSpectrumInWindow(*this)
    void ApplySpectrumFileCaptions();
    QWidget* DialogParent() override { return this; }
    void SpectrumReplaced() override;
    void ComparisonChanged() override;
    void RedrawComparison(); // the comparison shown, removed or rescaled: the picture anew

    AnalyzerModel State;
    EditBoxExits* BoxExits = nullptr;
    std::unique_ptr<PassDriver> Passes = MakePassDriver(PlatformPassDriver()); // the passes' pacing
    bool FirstActivation = false;
    bool CaptionsLocalized = false;
    bool ShowsAcquiring = false; // Button1 reads "Stop" and the read-outs are hidden
};

extern TForm2* Form2; // set by the program's start-up; tests set their own
