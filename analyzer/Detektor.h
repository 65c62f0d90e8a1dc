#pragma once
// The multichannel analyzer window: acquisition control, the spectrum plot with its scales,
// the cursor and the region of interest.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "analyzer/AcquisitionTimes.h"
#include "analyzer/ComparisonOverlay.h"
#include "analyzer/PeakFit.h"
#include "analyzer/RegionSelection.h"
#include "analyzer/SpectrumPoints.h"
#include "engine/AnalyzerState.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class ImageBox;
class UpDownStepper;
struct RegionFigures;

inline constexpr char16_t EnterCharacter = 13;

class TForm2 : public QWidget, public AnalyzerState {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr); // FormCreate
    ~TForm2() override;

    // ---- Controls, named as in the window design ------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSpektrum = nullptr;

    QFrame* Panel5 = nullptr;   // full scale
    QLineEdit* Edit1 = nullptr; // full scale, counts
    UpDownStepper* UpDown1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // automatic full scale

    QPushButton* Button1 = nullptr; // Start / Stop
    QLabel* Label2 = nullptr;
    QLineEdit* Edit5 = nullptr; // preset time, seconds
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr; // Clear

    QFrame* Panel3 = nullptr; // region of interest
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* Edit10 = nullptr; // bound to RegionLow
    QLabel* Label15 = nullptr;
    QLineEdit* Edit11 = nullptr;    // bound to RegionHigh
    QPushButton* Button2 = nullptr; // Accept
    QLabel* Label1 = nullptr;
    QLineEdit* Edit4 = nullptr; // peak position
    QLabel* Label16 = nullptr;
    QLineEdit* Edit12 = nullptr; // gross
    QLabel* Label17 = nullptr;
    QLineEdit* Edit13 = nullptr; // background
    QLabel* Label18 = nullptr;
    QLineEdit* Edit14 = nullptr; // net

    QFrame* Panel1 = nullptr;   // black frame of the plot
    ImageBox* Image1 = nullptr; // axes
    ImageBox* Image3 = nullptr; // points
    QFrame* Shape1 = nullptr;   // cursor line

    UpDownStepper* UpDown3 = nullptr; // lowest channel
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    UpDownStepper* UpDown2 = nullptr; // highest channel

    QFrame* Panel4 = nullptr; // cursor read-out
    QLabel* Label12 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;

    // The statistics tab: times, the whole spectrum and the region's counting statistics.
    QWidget* TabStatistics = nullptr;
    QFrame* TimesPanel = nullptr;
    QLabel* TimesHeading = nullptr;
    QLabel* RealTimeLabel = nullptr;
    QLineEdit* RealTimeEdit = nullptr; // s
    QLabel* LiveTimeLabel = nullptr;
    QLineEdit* LiveTimeEdit = nullptr; // s
    QLabel* DeadTimeLabel = nullptr;
    QLineEdit* DeadTimeEdit = nullptr; // %: 100 (1 - live / real)
    QFrame* WholeSpectrumPanel = nullptr;
    QLabel* WholeSpectrumHeading = nullptr;
    QLabel* TotalCountsLabel = nullptr;
    QLineEdit* TotalCountsEdit = nullptr;
    QLabel* TotalRateLabel = nullptr;
    QLineEdit* TotalRateEdit = nullptr; // 1/s, with its uncertainty
    QFrame* RegionStatisticsPanel = nullptr;
    QLabel* RegionStatisticsHeading = nullptr;
    QLabel* RegionChannelsLabel = nullptr;
    QLineEdit* RegionChannelsEdit = nullptr; // "L – R"
    QLabel* GrossLabel = nullptr;
    QLineEdit* GrossEdit = nullptr;
    QLabel* BackgroundLabel = nullptr;
    QLineEdit* BackgroundEdit = nullptr; // exact: may end in .5
    QLabel* NetLabel = nullptr;
    QLineEdit* NetEdit = nullptr;
    QLabel* NetSigmaLabel = nullptr;
    QLineEdit* NetSigmaEdit = nullptr; // N ± sigma
    QLabel* NetRateLabel = nullptr;
    QLineEdit* NetRateEdit = nullptr; // 1/s
    QLabel* CentroidLabel = nullptr;
    QLineEdit* CentroidEdit = nullptr; // channel ± sigma
    QLabel* NoRegionLabel = nullptr;
    QFrame* FitPanel = nullptr; // the Gaussian fit of the region
    QLabel* FitHeading = nullptr;
    QLabel* FitCentroidLabel = nullptr;
    QLineEdit* FitCentroidEdit = nullptr; // mu ± sigma, channel
    QLabel* FitFwhmLabel = nullptr;
    QLineEdit* FitFwhmEdit = nullptr; // channels
    QLabel* FitAreaLabel = nullptr;
    QLineEdit* FitAreaEdit = nullptr; // counts
    QLabel* FitChiSquareLabel = nullptr;
    QLineEdit* FitChiSquareEdit = nullptr; // chi^2 / ndf
    QLabel* FormulaLabel = nullptr;        // the formulas behind the figures, the same in both languages

    QTimer* Timer1 = nullptr;          // one-time set-up, 20 ms after the first activation
    QTimer* Timer3 = nullptr;          // preset-time countdown, 1000 ms
    QTimer* StatisticsTimer = nullptr; // 1000 ms while acquiring: the statistics tab follows
    QMenu* PopupMenu1 = nullptr;
    QAction* Kpmentse1 = nullptr;            // "Save picture"
    QAction* SaveSpectrumItem = nullptr;     // "Save spectrum…"
    QAction* LogarithmicScaleItem = nullptr; // check item: the count axis in decades
    QAction* OpenSpectrumItem = nullptr;     // "Open spectrum…"
    QAction* CompareItem = nullptr;          // "Compare with a spectrum…"
    QAction* RemoveComparisonItem = nullptr; // enabled while a comparison is shown
    QLabel* SpectrumFileLabel = nullptr;     // statistics tab: the file the spectrum came from

    // ---- State ---------------------------------------------------------------------------
    QImage PlotBitmap;                                    // off-screen points, 451 x 289 once set up
    std::chrono::steady_clock::time_point PassDeadline{}; // end of the current pass
    int32_t AxisOriginX = 0, AxisOriginY = 0;             // pixels on Image1
    int32_t PlotWidth = 0, PlotHeight = 0;                // size of Image3, pixels
    double ScaleX = 0.0;                                  // pixels per channel
    double ScaleY = 0.0; // pixels per count (linear scale; the axis is FullScale x ScaleY high in both)
    QRect AxesRect;      // drawing area of Image1
    bool FirstActivation = false;
    bool CaptionsLocalized = false;
    int32_t DisplayLow = 0, DisplayHigh = 0;     // channel range as drawn
    int32_t RequestedLow = 0, RequestedHigh = 0; // channel range asked for
    int32_t FullScale = 0;                       // counts at the top, as drawn
    int32_t RequestedFullScale = 0;              // counts at the top, asked for
    bool LogScale = false;                       // the count axis as drawn spans decades from 1 to FullScale
    bool RequestedLogScale = false;              // the logarithmic scale asked for (the pop-up menu's check)
    int32_t RegionLow = 0, RegionHigh = 0;       // region bounds, channels
    int32_t RegionGross = 0, RegionBackground = 0, RegionNet = 0; // counts
    bool RegionValid = false;
    bool RegionSelecting = false; // a keyboard selection run is under way
    int32_t RemainingSeconds = 0; // what is left of the preset time
    int32_t PassCount = 0;        // histories run in the current pass
    AcquisitionTimes Times;       // live and real time of the spectrum since the last Clear
    QString SpectrumFileName;     // the file the spectrum was opened from, until Clear
    ComparisonOverlay Comparison; // a second spectrum drawn over the points, in no figure
    QColor PlotBackColor;
    QColor PlotForeColor;

    // ---- Creation, localization, set-up (Detektor.cpp) -----------------------------------
    void FormActivate();
    void ApplyCaptions();
    void Timer1Timer();
    void ResetAnalyzer();
    void SyncBenchDetector(); // runs TheBenchLink().SyncBenchDetector if installed

    // ---- Acquisition (DetektorAcquisition.cpp) -------------------------------------------
    void Button1Click(); // Start / Stop
    void RunAcquisition();
    void RunPass(); // one pass of the loop: histories, scales, picture
    void Timer3Timer();
    void BitBtn1Click(QObject* sender); // clear; sender == nullptr: without asking
    void ReportSourceTooClose() override;
    void FormClose();

    // ---- Plot and scales (DetektorPlot.cpp) ----------------------------------------------
    void MarkChannel(int32_t channel) override;
    void ClearPlotBitmap();
    void DrawAxes();
    void RefreshPlot();
    void RedrawAfterClear();
    void UpDown1Click(bool next); // on the logarithmic scale: one decade
    void LogarithmicScaleItemClick(bool checked);
    void UpDown2Click(bool next);
    void UpDown3Click(bool next);
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit1KeyPress(char16_t key); // Enter (13) acts like leaving the box
    void Edit2KeyPress(char16_t key);
    void Edit3KeyPress(char16_t key);

    // ---- Cursor and region (DetektorRegion.cpp) ------------------------------------------
    int32_t CursorColumn() const; // Shape1's left minus Image3's left: -1 .. width - 1
    int32_t CursorChannel() const;
    void UpdateCursorAndRegion();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift); // true: handled and consumed
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    void Image3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image3MouseMove(Qt::MouseButtons buttons, int x, int y);
    void Image3MouseUp(Qt::MouseButton button, int x, int y);
    void Button2Click();            // Accept
    void Edit4Exit(QLineEdit* box); // Edit10 or Edit11
    void Edit4KeyPress(QLineEdit* box, char16_t key);

    // ---- Statistics tab (DetektorStatistics.cpp) -------------------------------------------
    void UpdateStatistics(); // the figures from the counts, the region and the times as they are

    // ---- Picture and spectrum files ----------------------------------------------------------
    void Kpmentse1Click();        // SaveWindowPicture(this)
    void SaveSpectrumItemClick(); // SaveSpectrumFromWindow(this)

    // ---- Opening and comparing spectra (DetektorSpectrumFiles.cpp) ---------------------------
    void OpenSpectrumItemClick(); // OpenSpectrumIntoWindow(this)
    void CompareItemClick();      // CompareSpectrumInWindow(this)
    void RemoveComparisonItemClick();
    // Channels 0..4095 and the times from a file (4096 becomes 0), the file named on the
    // statistics tab, everything redrawn. Counts must fit the counters.
    void LoadSpectrum(const std::vector<uint64_t>& counts, double liveSeconds, double realSeconds,
                      const QDateTime& started, const QString& fileName);
    void ShowComparison(std::vector<uint64_t> counts, std::optional<double> liveSeconds,
                        const QString& fileName);
    void ShowSpectrumFileName(const QString& fileName); // empty: none

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void BuildStatisticsTab();
    void BuildSpectrumFileControls(); // the menu items, the legend and the file's name, connected
    void ApplySpectrumFileCaptions();
    void ApplyStatisticsCaptions();
    void ConnectHandlers();
    void ShowIdlePanels(); // Panel4, Panel3, Shape1, in this order
    void SetCursorColumn(int32_t column);
    void ShowPlotBitmap();              // Image3's picture := a copy of PlotBitmap, with the comparison
    void RenewPlotPicture();            // the same without the repaint: the bitmap and the comparison's layer
    void RedrawComparison();            // the comparison shown, removed or rescaled: the picture anew
    PlotMapping CurrentMapping() const; // columns and rows as drawn, either scale
    PointPlot CurrentPointPlot() const;
    SpectrumPoints Points; // the points of PlotBitmap, drawn live or all at once
    void DrawRegion(const RegionFigures& figures, QImage& picture); // yellow lines
    void ApplyDragRun(int32_t x, int32_t y); // the pointer over the plot with the left button down
    void RefuseInput(QLineEdit* box);        // select the whole text, keep the focus

    void FinishAcquisition(); // back to the idle look when the loop has ended
    bool RefusingInput = false;
    bool ShowsAcquiring = false; // Button1 reads "Stop" and the read-outs are hidden

    // Mouse selection: the left button's way over the plot and the region as it was at the press.
    RegionDrag MouseDrag;

    // The fit of the region on show, for the plot and the statistics tab alike; none while a
    // keyboard run or a drag is still moving the bounds (its end fits the region it set), so that
    // a held key or a moving pointer does not refit a wide region at every step.
    std::optional<PeakFit> ShownRegionFit();
    RegionFitMemo RegionFits;
};

extern TForm2* Form2;           // set by the program's start-up; tests set their own
extern bool AcquisitionRunning; // true while an acquisition runs
extern int32_t PresetSeconds;   // preset time of the last Start, seconds
