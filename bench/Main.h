#pragma once
// The bench window: the lead shield, the three source markers and the movable detector, the
// controls that move the detector, put a source in front of the shield and switch the analyzer
// window on and off, and the main menu. The program's main window.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "bench/DetectorPlacement.h"

class BenchShape;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr); // FormCreate
    ~TForm1() override;

    // The client area below the menu bar, 661 x 238 pixels; every control lies on it.
    QWidget* ClientArea = nullptr;

    // ---- Controls, named as in the window design ------------------------------------------
    QFrame* Bevel1 = nullptr;
    QFrame* Panel1 = nullptr; // white; holds the drawing; hidden until the set-up step
    QLabel* Image1 = nullptr; // shows a copy of BenchBitmap
    QFrame* Panel2 = nullptr; // detector panel
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* Bevel2 = nullptr;
    QScrollBar* ScrollBar2 = nullptr; // detector position, 0 .. 300
    QPushButton* Button1 = nullptr;   // switch on
    QPushButton* Button2 = nullptr;   // switch off
    QFrame* Panel4 = nullptr;         // sources panel
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Ki minden": every source behind the shield
    QRadioButton* Co60 = nullptr;
    QRadioButton* Ismeretlen = nullptr;
    QRadioButton* Cs137 = nullptr;
    QFrame* Panel3 = nullptr; // status strip
    QLabel* Label3 = nullptr; // the detector's distance from the sources
    QTimer* Timer1 = nullptr; // one-shot set-up, 50 ms after the first activation

    // Shapes of the drawing, children of Panel1.
    BenchShape* Shape3 = nullptr; // lead shield, upright part
    BenchShape* Shape6 = nullptr; // lead shield, base
    BenchShape* Shape1 = nullptr; // Cs-137 marker
    BenchShape* Shape2 = nullptr; // Co-60 marker
    BenchShape* Shape5 = nullptr; // unknown source marker
    BenchShape* Shape4 = nullptr; // the detector; takes no mouse input

    // Main menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Detektorbekapcsolsa1 = nullptr;
    QAction* Bekapcsolas = nullptr;
    QAction* Kikapcsolas = nullptr;
    QAction* Detektorpramterek1 = nullptr;
    QAction* RealisticPhysics1 = nullptr; // check item, off at every start: the analyzer's model
    QMenu* Sugrforrsok1 = nullptr;
    QAction* Cs137BE1 = nullptr;
    QAction* CO60Be1 = nullptr;
    QAction* Ismeretlen1 = nullptr;
    QAction* Kiminden1 = nullptr;
    QMenu* Gyorst1 = nullptr; // hidden with its entry
    QAction* Nyalbbekapcsolsa1 = nullptr;
    QMenu* Sg1 = nullptr;
    QAction* Feladatok1 = nullptr; // hidden
    QAction* Aprogramhasznlata1 = nullptr;
    QAction* Genergy = nullptr;
    QAction* Nvjegy1 = nullptr;
    QAction* Kilps1 = nullptr;

    // ---- Fields ------------------------------------------------------------------------------
    QImage BenchBitmap;           // blank picture shown by Image1; sized by the set-up step
    bool FirstActivation = false; // true until the first activation has run
    int32_t AnchorX = 0;          // x pixel in Panel1 of the source point
    int32_t AnchorY = 0;          // y pixel in Panel1 of the bench axis

    // What ends the program once the close is confirmed; tests put their own here.
    std::function<void()> EndApplication;
    // A spectrum file to open into the analyzer at the end of the set-up step (the command line's).
    QString SpectrumFileToOpen;

    // ---- Life cycle ------------------------------------------------------------------------
    void FormActivate();
    bool FormCloseQuery(); // true: the window may close
    void FormClose();
    void Kilps1Click();

    // ---- Bench -------------------------------------------------------------------------------
    void ApplyCaptions();
    void Timer1Timer();
    void ScrollBar2Change();
    void Cs137Click();
    void Button1Click();
    void Button2Click();

    // ---- Menu handlers (MainMenu.cpp) ----------------------------------------------------
    void BekapcsolasClick();
    void KikapcsolasClick();
    void Detektorpramterek1Click();
    void RealisticPhysics1Click(bool checked);
    void Cs137BE1Click();
    void CO60Be1Click();
    void Ismeretlen1Click();
    void Kiminden1Click();
    void Sg1Click();
    void GenergyClick();
    void Nvjegy1Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void BuildDrawing();
    void BuildMenu();
    void ConnectHandlers();
    void ShowBenchBitmap(); // Image1's picture := a copy of BenchBitmap
};

extern TForm1* Form1;

// The directory part of an executable's path in the system's own writing, ending with exactly
// one separator: '/' on Linux, '\' on Windows (platform/SystemFiles.h).
QString DirectoryWithSeparator(const QString& directory);
