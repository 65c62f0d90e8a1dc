#include "bench/Main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <utility>

#include "analyzer/Detektor.h"
#include "analyzer/PictureExport.h"
#include "bench/BenchShape.h"
#include "bench/FittedText.h"
#include "engine/EngineLifecycle.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/Prompt.h"
#include "platform/SystemFiles.h"
#include "platform/WindowPlacement.h"

TForm1* Form1 = nullptr;

namespace {

// Client area of the window, pixels.
constexpr int ClientWidth = 661;
constexpr int ClientHeight = 238;

// Where each source marker waits behind the shield (top, pixels in Panel1).
constexpr int32_t ParkedTopCs137 = 12;
constexpr int32_t ParkedTopCo60 = 28;
constexpr int32_t ParkedTopUnknown = 44;

// The panels' white font and the yellow headings, 12 pixels high.
QFont PanelFont() {
    return DesignFont(WindowFontFamily, 12);
}
QFont HeadingFont() {
    return DesignFont(WindowFontFamily, 12, true);
}

// White captions on teal, but the check mark keeps its dark colour on the white indicator.
template <typename Button> void SetIndicatorColour(Button* button) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Text, Qt::black);
    button->setPalette(palette);
}

// A panel heading: bold black text on yellow, 12 pixels high.
void MakeHeading(QLabel* label, Qt::Alignment alignment) {
    label->setFont(HeadingFont());
    SetBackground(label, DesignColor::Yellow);
    SetTextColour(label, Qt::black);
    label->setAlignment(alignment | Qt::AlignVCenter);
}

} // namespace

QString DirectoryWithSeparator(const QString& directory) {
    return FolderWithSeparator(directory);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    SetBackground(this, DesignColor::MoneyGreen);

    BuildMenu();
    BuildControls();
    BuildDrawing();
    ConnectHandlers();

    // The menu bar lies above the client area, as the window system puts a main menu.
    const int menuHeight = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, ClientWidth, menuHeight);
    ClientArea->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, menuHeight + ClientHeight);

    EndApplication = [] { QCoreApplication::exit(0); };

    // FormCreate
    BenchBitmap = QImage();
    FirstActivation = true;
    PictureCounter = 0;
    ProgramDir = DirectoryWithSeparator(QCoreApplication::applicationDirPath()).toStdString();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    ClientArea = new QWidget(this);

    Bevel1 = MakeBevel(ClientArea, {14, 4, 473, 201});

    Panel1 = MakePanel(ClientArea, {32, 8, 449, 193}, Qt::white);
    Panel1->hide();
    Image1 = new QLabel(Panel1);
    Image1->setGeometry(0, 0, 449, 185);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Detector panel.
    Panel2 = MakeCaptionPanel(ClientArea, {494, 3, 157, 125});
    Label1 = MakeLabel(Panel2, {34, 9, 92, 13}, QStringLiteral("   DETEKTOR   "), Qt::PlainText);
    MakeHeading(Label1, Qt::AlignHCenter);
    Bevel2 = MakeBevel(Panel2, {8, 28, 143, 38});
    Label7 = MakeLabel(Panel2, {28, 32, 95, 13}, QStringLiteral("Detektor mozgatása"), Qt::PlainText);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, Panel2);
    ScrollBar2->setGeometry(16, 47, 128, 12);
    ScrollBar2->setRange(0, 300);
    ScrollBar2->setValue(55);
    ScrollBar2->setSingleStep(1);
    ScrollBar2->setPageStep(10);
    Button1 = MakeButton(Panel2, {19, 69, 121, 21}, QStringLiteral("Detektor bekapcsolása"));
    Button2 = MakeButton(Panel2, {19, 95, 121, 22}, QStringLiteral("Detektor kikapcsolása"));
    Button2->hide();
    SetFittedText(Label7, Label7->text(), PanelFont());
    SetFittedGroup({{Button1, {Button1->text()}}, {Button2, {Button2->text()}}}, PanelFont());

    // Sources panel; the group box makes the four radio buttons one exclusive group.
    Panel4 = MakeCaptionPanel(ClientArea, {494, 131, 158, 78});
    Label2 = MakeLabel(Panel4, {11, 8, 139, 13}, QStringLiteral("    SUGÁRFORRÁSOK   "), Qt::PlainText);
    MakeHeading(Label2, Qt::AlignLeft);
    GroupBox1 = new QGroupBox(Panel4);
    GroupBox1->setGeometry(5, 21, 146, 50);
    RadioButton1 = new QRadioButton(QStringLiteral("Ki minden"), GroupBox1);
    RadioButton1->setGeometry(7, 10, 66, 17);
    RadioButton1->setChecked(true);
    Co60 = new QRadioButton(QStringLiteral("Co-60"), GroupBox1);
    Co60->setGeometry(81, 9, 58, 17);
    Ismeretlen = new QRadioButton(QStringLiteral("Ismeretlen"), GroupBox1);
    Ismeretlen->setGeometry(7, 29, 71, 17);
    Cs137 = new QRadioButton(QStringLiteral("Cs-137"), GroupBox1);
    Cs137->setGeometry(81, 29, 58, 17);
    SetFittedGroup({{RadioButton1, {RadioButton1->text()}},
                    {Co60, {Co60->text()}},
                    {Ismeretlen, {Ismeretlen->text()}},
                    {Cs137, {Cs137->text()}}},
                   PanelFont());
    for (QRadioButton* radio : {RadioButton1, Co60, Ismeretlen, Cs137})
        SetIndicatorColour(radio);
    SetFittedGroup({{Label1, {Label1->text()}}, {Label2, {Label2->text()}}}, HeadingFont());

    // Status strip with the detector's distance.
    Panel3 = MakePanel(ClientArea, {32, 208, 457, 25}, DesignColor::Teal);
    Label3 = new QLabel(Panel3);
    Label3->setTextFormat(Qt::PlainText);
    Label3->move(13, 6);
    Label3->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    SetTextColour(Label3, Qt::white);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50); // ms
    Timer1->setSingleShot(true);
}

void TForm1::BuildDrawing() {
    using Form = BenchShape::Form;
    auto shape = [this](Form form, const QColor& pen, const QColor& brush, const QRect& geometry,
                        const QString& hint) {
        auto* s = new BenchShape(form, pen, brush, Panel1);
        s->setGeometry(geometry);
        s->setToolTip(hint);
        return s;
    };
    const QString leadShield = QStringLiteral("Ólom árnyékolás");
    Shape3 = shape(Form::Rectangle, Qt::black, Qt::black, {405, 0, 23, 141}, leadShield);
    Shape6 = shape(Form::Rectangle, Qt::black, Qt::black, {406, 150, 42, 22}, leadShield);
    Shape1 = shape(Form::Circle, Qt::red, Qt::red, {432, 14, 10, 10}, QStringLiteral("Cs-137"));
    Shape2 = shape(Form::Circle, Qt::blue, Qt::blue, {432, 28, 10, 10}, QStringLiteral("Co-60"));
    Shape5 = shape(Form::Circle, DesignColor::Teal, DesignColor::Teal, {432, 44, 10, 10},
                   QStringLiteral("Ismeretlen"));
    // The detector takes no mouse input; Panel1 shows its hint (see eventFilter).
    Shape4 = shape(Form::RoundRect, Qt::black, DesignColor::Fuchsia, {270, 114, 60, 60}, QString());
    Shape4->setEnabled(false);
    Shape4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel1->installEventFilter(this);
}

void TForm1::ConnectHandlers() {
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm1::ScrollBar2Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (QRadioButton* radio : {RadioButton1, Co60, Ismeretlen, Cs137})
        connect(radio, &QRadioButton::clicked, this, &TForm1::Cs137Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

bool TForm1::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    // A widget that takes no mouse input gets no tool-tip event either; the drawing shows the
    // detector's hint for it while the mouse rests on the detector.
    if (watched == Panel1 && e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (Shape4->isVisible() && Shape4->geometry().contains(help->pos()) && !Shape4->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), Shape4->toolTip(), Panel1, Shape4->geometry());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::ShowBenchBitmap() {
    Image1->setPixmap(QPixmap::fromImage(BenchBitmap));
}

// ---- Life cycle --------------------------------------------------------------------------------

void TForm1::FormActivate() {
    ShowBenchBitmap();
    if (!FirstActivation)
        return;
    UserName = "user";
    Timer1->start();
    ApplyCaptions();
    FirstActivation = false;
    setWindowTitle(LangStr(TextId::ProgramTitle) + QStringLiteral("    (") +
                   QString::fromStdString(UserName) + QStringLiteral(")"));
}

bool TForm1::FormCloseQuery() {
    // Title and text each in their own storage while the box is shown.
    const QString title = LangStr(TextId::ConfirmationTitle);
    const QString text = LangStr(TextId::ExitQuestion);
    return ShowMessage(this, title, text, PromptButtons::YesNo, PromptIcon::None) == PromptAnswer::Yes;
}

void TForm1::FormClose() {
    AcquisitionRunning = false;
    // The bench is the main window: its closing ends the program, whatever other window is
    // still shown. A running acquisition loop returns at its next check first.
    if (EndApplication)
        EndApplication();
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TForm1::Kilps1Click() {
    close();
}

// ---- Bench -----------------------------------------------------------------------------------

void TForm1::ApplyCaptions() {
    Detektorbekapcsolsa1->setTitle(LangStr(TextId::Detector));
    Sugrforrsok1->setTitle(LangStr(TextId::SourcesMenu));
    Gyorst1->setTitle(LangStr(TextId::AcceleratorMenu));
    Sg1->setTitle(LangStr(TextId::Help));
    Kilps1->setText(LangStr(TextId::Exit));
    Bekapcsolas->setText(LangStr(TextId::SwitchOn));
    Kikapcsolas->setText(LangStr(TextId::SwitchOff));
    Detektorpramterek1->setText(LangStr(TextId::DetectorParameters));
    RealisticPhysics1->setText(LangStr(TextId::RealisticPhysicsItem));
    Genergy->setText(LangStr(TextId::GammaEnergies));
    Ismeretlen1->setText(LangStr(TextId::Unknown));
    Nyalbbekapcsolsa1->setText(LangStr(TextId::BeamOn));
    Feladatok1->setText(LangStr(TextId::Tasks));
    Aprogramhasznlata1->setText(LangStr(TextId::UsersGuide));
    Nvjegy1->setText(LangStr(TextId::About));
    Kiminden1->setText(LangStr(TextId::OutAll));
    Shape4->setToolTip(LangStr(TextId::Detector));

    // Siblings share one size in the chosen language. Button1 reads "Switch On" or "Show" the
    // detector by turns, and both must fit at the size it keeps.
    SetFittedGroup({{RadioButton1, {LangStr(TextId::OutAll)}},
                    {Co60, {Co60->text()}},
                    {Ismeretlen, {LangStr(TextId::Unknown)}},
                    {Cs137, {Cs137->text()}}},
                   PanelFont());
    SetFittedGroup(
        {{Label1, {LangStr(TextId::DetectorHeading)}}, {Label2, {LangStr(TextId::SourcesHeading)}}},
        HeadingFont());
    SetFittedText(Label7, LangStr(TextId::MoveDetector), PanelFont());
    const bool detectorOn = !Button2->isHidden();
    const QString switchOn = LangStr(TextId::SwitchOnDetector);
    const QString show = LangStr(TextId::ShowDetector);
    SetFittedGroup({{Button1, detectorOn ? QStringList{show, switchOn} : QStringList{switchOn, show}},
                    {Button2, {LangStr(TextId::SwitchOffDetector)}}},
                   PanelFont());
}

void TForm1::Timer1Timer() {
    Timer1->stop();
    // The placement below reads the analyzer's defaults. The analyzer sets them 20 ms after its
    // own first activation; a window system that never activated it would leave the geometry
    // zero, so its one-time set-up runs here in that case (it runs only once either way).
    if (Form2 && Form2->AwaitsSetUp())
        Form2->Timer1Timer();

    BenchBitmap = QImage(Image1->width(), Image1->height(), QImage::Format_RGB32);
    BenchBitmap.fill(Qt::white);
    const BenchAnchor anchor = AnchorFromShield(Shape3->x(), Shape3->y(), Shape3->height());
    AnchorX = anchor.X;
    AnchorY = anchor.Y;
    Button2Click();
    Panel1->show();
    ScrollBar2Change();

    // The file named on the command line goes into the analyzer as Open would put it there, with
    // the detector switched on so that the analyzer shows it.
    if (!SpectrumFileToOpen.isEmpty() && Form2) {
        const QString path = std::exchange(SpectrumFileToOpen, QString());
        Button1Click();
        Form2->OpenSpectrumFile(path);
    }
}

void TForm1::ScrollBar2Change() {
    if (!Form2)
        return;
    const DetectorPlacement placement = PlaceDetector(Form2->Model().Geometry, ScrollBar2->maximum(),
                                                      ScrollBar2->value(), PixelsPerCm, {AnchorX, AnchorY});
    Shape4->resize(placement.Width, placement.Height);
    Form2->Model().Geometry.CentreZ = placement.CentreZ;
    Label3->setText(LangStr(TextId::DetectorDistance) + u' ' + FloatToStrGeneral(placement.FrontDistance) +
                    QStringLiteral(" cm"));
    Label3->adjustSize();
    Shape4->move(placement.Left, placement.Top);
    Shape4->raise();
}

void TForm1::Cs137Click() {
    // Kiminden1 is no checkable item: "Out all" never shows a check mark.
    Cs137BE1->setChecked(Cs137->isChecked());
    CO60Be1->setChecked(Co60->isChecked());
    Ismeretlen1->setChecked(Ismeretlen->isChecked());

    const ShieldLayout shield{Shape3->x(), Shape3->width(), Shape6->y()};
    struct SourceControls {
        BenchShape* Marker;
        QRadioButton* Radio;
        SourceIndex Source;
        int32_t ParkedTop;
    };
    const SourceControls sources[] = {
        {Shape1, Cs137, Cs137Source, ParkedTopCs137},
        {Shape2, Co60, Co60Source, ParkedTopCo60},
        {Shape5, Ismeretlen, UnknownSource, ParkedTopUnknown},
    };
    for (const SourceControls& s : sources) {
        const bool active = s.Radio->isChecked();
        const MarkerPosition at =
            active ? ActiveMarkerPosition(shield) : ParkedMarkerPosition(shield, s.ParkedTop);
        s.Marker->move(at.Left, at.Top);
        Sources[s.Source].Enabled = active;
        RecomputeTotalActivity();
    }
}

void TForm1::Button1Click() {
    if (!Form2)
        return;
    // Directly below the bench: the outer frames touch, left edges equal.
    const QRect bench = frameGeometry();
    // The client area goes inside the frame whose corner is at that point. A window system
    // may not tell the frame of a window that has been hidden; the analyzer's frame is then
    // taken to be the bench's, since both are ordinary top-level windows.
    QPoint frameOffset = Form2->geometry().topLeft() - Form2->frameGeometry().topLeft();
    if (frameOffset.isNull())
        frameOffset = geometry().topLeft() - bench.topLeft();
    QSize analyzerFrame = Form2->frameGeometry().size();
    if (analyzerFrame == Form2->size())
        analyzerFrame = Form2->size() + (bench.size() - size());
    // Within the screen's available area: the bench moves up to make room below it if need be,
    // and an analyzer that still does not fit goes over the bench's lower part.
    const BenchAndAnalyzer placed = PlaceAnalyzerBelowBench(bench, analyzerFrame, AvailableAreaFor(bench));
    if (placed.Bench != bench.topLeft())
        move(pos() + (placed.Bench - bench.topLeft()));
    Form2->setGeometry(QRect(placed.Analyzer + frameOffset, Form2->size()));
    Form2->show();
    Button1->setText(LangStr(TextId::ShowDetector));
    Bekapcsolas->setText(Button1->text());
    Kikapcsolas->setEnabled(true);
    Button2->show();
    Form2->raise();
}

void TForm1::Button2Click() {
    if (Form2)
        Form2->hide();
    Button1->setText(LangStr(TextId::SwitchOnDetector));
    Bekapcsolas->setText(Button1->text());
    Kikapcsolas->setEnabled(false);
    Button2->hide();
    ShowBenchBitmap();
}
