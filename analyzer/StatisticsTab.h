#pragma once
// The analyzer window's statistics tab: the spectrum's times, the whole spectrum's counts and
// rate, the region's counting statistics and its Gaussian fit, the formulas behind them, the
// realistic physics model when it made the spectrum and the file the spectrum came from. It shows the
// analyzer's model and changes nothing in it. The figures give counts, times and channels only, never
// energies: the calibration and the identification of lines are the user's work.
#include <QWidget>

class AnalyzerModel;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;

class StatisticsTab : public QWidget {
public:
    // Adds itself to `pages` as the tab "Statistics" before it builds its controls, so that they
    // take the window's font as they are made.
    StatisticsTab(AnalyzerModel& model, QTabWidget* pages);

    void ApplyCaptions();
    // The figures from the counts, the region and the times as they are, and the model that made
    // the spectrum.
    void ShowFigures();
    void ShowSpectrumFileName(); // the model's file, or nothing for a spectrum not opened from one
    void ShowFitRefusal(const QString& reason); // empty: the fit is shown, or no region

    // ---- Controls ------------------------------------------------------------------------------
    QFrame* TimesPanel = nullptr;
    QLabel* TimesHeading = nullptr;
    QLabel* RealTimeLabel = nullptr;
    QLineEdit* RealTimeEdit = nullptr; // s
    QLabel* LiveTimeLabel = nullptr;
    QLineEdit* LiveTimeEdit = nullptr; // s
    QLabel* DeadTimeLabel = nullptr;
    QLineEdit* DeadTimeEdit = nullptr; // %: 100 (1 - live / real)
    QLabel* TimingLabel = nullptr;
    QLineEdit* TimingEdit = nullptr; // the preset of the spectrum's last Start and its clock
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
    QLineEdit* FitChiSquareEdit = nullptr; // chi^2 / ndf, as "14.2/13"
    QLabel* FitRefusalLabel = nullptr;     // why a region has no fit, in the chosen language
    QLabel* FormulaLabel = nullptr;        // the formulas behind the figures, the same in both languages
    QLabel* PhysicsLabel = nullptr;        // the realistic model, named; hidden for the specified one
    QLabel* SpectrumFileLabel = nullptr;   // the file the spectrum came from
    QTimer* StatisticsTimer = nullptr;     // 1000 ms while acquiring: the figures follow

private:
    void BuildPanels();
    AnalyzerModel& Model;
};
