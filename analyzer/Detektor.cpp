// The analyzer window: creation, localization, the one-time set-up, the window's events and the
// edit boxes that judge their text.
#include "analyzer/Detektor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <clocale>

#include "analyzer/BenchLink.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PictureComment.h"
#include "analyzer/PictureExport.h"
#include "analyzer/SpectrumExport.h"
#include "analyzer/StatisticsTab.h"
#include "localization/Language.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/EditBoxExits.h"
#include "platform/WindowPlacement.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window), State([this] { ReportSourceTooClose(); }) {
    // Step 4 of the creation comes first so that every text the controls format below already
    // uses the point: numbers are shown and read with "." whatever the system's locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    InstallFontSubstitutes();
    BuildControls();
    ConnectHandlers();

    // FormCreate; the model's point bitmap is created without size, the set-up sizes it.
    FirstActivation = true;
    CaptionsLocalized = false;
    PresetSeconds = 0;
    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);

    // Placed at the centre of the desktop and visible as soon as it is created; on a desktop
    // smaller than the window, its title bar and left edge stay on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2)); // the fixed size of the design
        KeepWithinScreen(this);
    }
    show();
    // On a screen of another scale the plot is drawn anew at that screen's device pixels.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &TForm2::RedrawForScreen);
}

TForm2::~TForm2() {
    if (qApp)
        qApp->removeEventFilter(this);
    // The boxes lose their focus as they are destroyed; the window judges no text by then.
    delete BoxExits;
    BoxExits = nullptr;
    if (Form2 == this)
        Form2 = nullptr;
    AcquisitionRunning = false;
}

void TForm2::FormActivate() {
    ApplyCaptions();
    if (FirstActivation)
        Timer1->start();
}

void TForm2::ApplyCaptions() {
    if (CaptionsLocalized)
        return;
    setWindowTitle(LangStr(TextId::Detector));
    // A missing entry reads "None": the other captions keep their design texts and the next
    // activation tries again.
    if (windowTitle() == QStringLiteral("None"))
        return;
    CaptionsLocalized = true;
    PageControl1->setTabText(PageControl1->indexOf(TabSpektrum), LangStr(TextId::SpectrumTab));
    CheckBox1->setText(LangStr(TextId::AutoFullScale));
    Button1->setText(LangStr(TextId::Start));
    BitBtn1->setText(LangStr(TextId::Clear));
    Label1->setText(LangStr(TextId::PeakPosition));
    Label2->setText(LangStr(TextId::Timing));
    Label13->setText(LangStr(TextId::Region));
    Button2->setText(LangStr(TextId::Accept));
    Label16->setText(LangStr(TextId::Total));
    Label17->setText(LangStr(TextId::Background));
    Label18->setText(LangStr(TextId::Net));
    Label12->setText(LangStr(TextId::Cursor));
    Label11->setText(LangStr(TextId::Content));
    Kpmentse1->setText(LangStr(TextId::SavePicture));
    SaveSpectrumItem->setText(LangStr(TextId::SaveSpectrumItem));
    ApplySpectrumFileCaptions();
    PageControl1->setTabText(PageControl1->indexOf(TabStatistics), LangStr(TextId::StatisticsTab));
    LogarithmicScaleItem->setText(LangStr(TextId::LogarithmicScale));
    RemoveRegionItem->setText(LangStr(TextId::RemoveRegion));
    LiveTimePresetItem->setText(LangStr(TextId::TimingByLiveTime));
    TabStatistics->ApplyCaptions();
    for (QLabel* label : {Label1, Label13, Label16, Label17, Label18, Label12, Label11})
        label->adjustSize();
    FitCaption(Label2, Edit5->x() - Label2->x() - 1);
    TabStatistics->ShowFigures(); // the figures' texts in the new language
    // Edit10 and Edit11 are bound to RegionLow and RegionHigh: Edit4Exit stores through them.
}

void TForm2::Timer1Timer() {
    Timer1->stop();
    FirstActivation = false;
    ResetAnalyzer();
    State.SetUpPlot(Image1->size(), Image3->size());
    Image1->Picture = Image1->BlankPicture();
    Image1->Picture.fill(State.PlotBackColor);
    BitBtn1Click(nullptr);
}

void TForm2::ResetAnalyzer() {
    State.Reset();
    // The scintillator choice of the detector parameters dialog goes with the resolution 20.
    if (TheBenchLink().SelectScintillator)
        TheBenchLink().SelectScintillator();
    Shape1->setGeometry(Image3->x() + Image3->width() / 2, Image3->y(), 1, Image3->height());
    State.CursorColumn = Image3->width() / 2;
}

void TForm2::SyncBenchDetector() {
    if (TheBenchLink().SyncBenchDetector)
        TheBenchLink().SyncBenchDetector();
}

void TForm2::Kpmentse1Click() {
    // The picture is the window's; its comment tells whoever looks at the file later what it shows.
    SaveWindowPicture(this, AnalyzerPictureComment(State, std::chrono::steady_clock::now()));
}

void TForm2::SaveSpectrumItemClick() {
    SaveSpectrumFromWindow(this, State);
}

bool TForm2::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Windows (under wine at least) hands the activation to the analyzer while it is hidden,
        // right after the bench's set-up hides it. Qt then finds the control that had the focus
        // (the tab bar, as at every first activation) hidden with the window and moves the focus
        // on to the next one in the tab order, the full-scale box, which judges its text when the
        // focus leaves it: the first click on Start would count as a typed full scale and turn Auto
        // off. A hidden analyzer is activated without a remembered control, so that the focus goes
        // to the first one, as on Linux. Qt sends this event before it gives the focus, and the
        // control then has no keyboard focus, so forgetting it sends no focus-out.
        if (!isVisible())
            if (QWidget* remembered = focusWidget(); remembered && !remembered->hasFocus())
                remembered->clearFocus();
        FormActivate();
    }
    return QWidget::event(e);
}

void TForm2::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept(); // the window hides
}

bool TForm2::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    // The filter sees every event of the application; only keys matter here. Leaving a box and
    // Enter in it reach the box's own filter (BoxExits) after this one.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, e);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Key preview: the window sees every key meant for one of its controls before that control.
    // A key that nobody takes is passed on to the parents and seen here again; that is harmless,
    // because a key refused once is refused again and a release only ends a run.
    if (widget && widget->window() == this) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (type == QEvent::KeyPress) {
            if (FormKeyDown(key->key(), key->modifiers()))
                return true; // consumed: the focused control does not see it
        } else if (!key->isAutoRepeat()) {
            // A held key repeats as release-press pairs on some systems: only a real release
            // ends a selection run.
            FormKeyUp(key->key(), key->modifiers());
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TForm2::BoxLeft(QLineEdit* box) {
    if (box == Edit1)
        Edit1Exit();
    else if (box == Edit2)
        Edit2Exit();
    else if (box == Edit3)
        Edit3Exit();
    else
        Edit4Exit(box);
}

bool TForm2::BoxKey(QLineEdit* box, char16_t key) {
    if (box == Edit1)
        Edit1KeyPress(key);
    else if (box == Edit2)
        Edit2KeyPress(key);
    else if (box == Edit3)
        Edit3KeyPress(key);
    else
        Edit4KeyPress(box, key);
    return false; // the key is not consumed
}

void TForm2::RefuseInput(QLineEdit* box) {
    BoxExits->Refuse(box);
}
