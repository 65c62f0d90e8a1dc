// The analyzer window's controls at their design geometry on the spectrum tab, the statistics
// tab and the pop-up menu, and the handlers they are connected to.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/StatisticsTab.h"
#include "analyzer/UpDownStepper.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/EditBoxExits.h"

namespace {

constexpr int ClientWidth = 656;  // pixels
constexpr int ClientHeight = 405; // pixels
constexpr int SetUpDelayMs = 20;
constexpr int CountdownTickMs = 1000;

} // namespace

void TForm2::BuildControls() {
    // Fixed single border, no title-bar buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DesignFont(WindowFontFamily, 11));
    SetBackground(this, DesignColor::MoneyGreen);
    setWindowTitle(QStringLiteral("Detector"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 649, 401);
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(false);
    TabSpektrum = new QWidget;
    SetBackground(TabSpektrum, DesignColor::MoneyGreen);
    PageControl1->addTab(TabSpektrum, QStringLiteral("Spectrum"));
    QWidget* tab = TabSpektrum;

    // Full scale.
    Panel5 = MakeCaptionPanel(tab, QRect(2, 2, 95, 53));
    Edit1 = MakeEdit(Panel5, QRect(4, 4, 63, 21), QStringLiteral("100"), 12);
    UpDown1 = new UpDownStepper(Qt::Vertical, Panel5);
    UpDown1->setGeometry(70, 3, 20, 33);
    SetTextColour(UpDown1, Qt::black); // the arrows, not the panel's white
    CheckBox1 = new QCheckBox(QStringLiteral("Auto"), Panel5);
    CheckBox1->setGeometry(6, 29, 60, 17);
    CheckBox1->setChecked(true);
    QPalette checkPalette = CheckBox1->palette(); // white caption, black check mark in a white box
    checkPalette.setColor(QPalette::Text, Qt::black);
    checkPalette.setColor(QPalette::Base, Qt::white);
    CheckBox1->setPalette(checkPalette);

    // Acquisition control.
    Button1 = new QPushButton(QStringLiteral("Start"), tab);
    Button1->setGeometry(3, 58, 87, 25);
    Label2 = MakeLabel(tab, 5, 88, QStringLiteral("Timing"));
    Edit5 = MakeEdit(tab, QRect(46, 84, 34, 21), QStringLiteral("0"), 11);
    Label3 = MakeLabel(tab, 83, 87, QStringLiteral("s"));
    BitBtn1 = new QPushButton(QStringLiteral("Clear"), tab);
    BitBtn1->setGeometry(3, 107, 86, 25);

    // Region of interest.
    Panel3 = MakeCaptionPanel(tab, QRect(1, 134, 90, 238));
    Label13 = MakeLabel(Panel3, 4, 2, QStringLiteral("Region"));
    Label14 = MakeLabel(Panel3, 4, 21, QStringLiteral("Min: "));
    Edit10 = MakeEdit(Panel3, QRect(40, 18, 46, 21), QStringLiteral("0"), 12);
    Label15 = MakeLabel(Panel3, 4, 44, QStringLiteral("Max: "));
    Edit11 = MakeEdit(Panel3, QRect(40, 41, 46, 21), QStringLiteral("0"), 12);
    Button2 = MakeButton(Panel3, QRect(4, 64, 82, 22), QStringLiteral("Accept"));
    Button2->setFont(font());
    Label1 = MakeLabel(Panel3, 4, 88, QStringLiteral("Peak position"));
    Edit4 = MakeReadOnlyEdit(Panel3, QRect(4, 102, 82, 21));
    Label16 = MakeLabel(Panel3, 4, 125, QStringLiteral("Total"));
    Edit12 = MakeReadOnlyEdit(Panel3, QRect(4, 139, 82, 21));
    Label17 = MakeLabel(Panel3, 4, 162, QStringLiteral("Background"));
    Edit13 = MakeReadOnlyEdit(Panel3, QRect(4, 176, 82, 21));
    Label18 = MakeLabel(Panel3, 4, 199, QStringLiteral("Net"));
    Edit14 = MakeReadOnlyEdit(Panel3, QRect(4, 213, 82, 21));

    // The plot: the axes image, the point image over it and the cursor line over both.
    Panel1 = new QFrame(tab);
    Panel1->setGeometry(100, 0, 531, 337);
    Panel1->setFrameShape(QFrame::NoFrame);
    SetBackground(Panel1, Qt::black);
    Image1 = new ImageBox(Panel1);
    Image1->setGeometry(1, 1, 530, 330);
    Image3 = new ImageBox(Panel1);
    Image3->setGeometry(57, 22, 453, 290);
    for (ImageBox* image : {Image1, Image3}) {
        SetBackground(image, Qt::black);
        image->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    Shape1 = new QFrame(Panel1);
    SetBackground(Shape1, DesignColor::Yellow);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setGeometry(Image3->x() + Image3->width() / 2, Image3->y(), 1, Image3->height());
    Shape1->raise();
    State.CursorColumn = Image3->width() / 2;

    // Channel range.
    UpDown3 = new UpDownStepper(Qt::Horizontal, tab);
    UpDown3->setGeometry(103, 341, 30, 21);
    Edit2 = MakeEdit(tab, QRect(135, 341, 66, 21), QStringLiteral("0"), 11);
    Edit3 = MakeEdit(tab, QRect(490, 342, 66, 21), QStringLiteral("4096"), 11);
    UpDown2 = new UpDownStepper(Qt::Horizontal, tab);
    UpDown2->setGeometry(559, 343, 30, 21);

    // Cursor read-out.
    Panel4 = MakeCaptionPanel(tab, QRect(230, 340, 224, 27), QFrame::Box);
    QPalette boxPalette = Panel4->palette();
    boxPalette.setColor(QPalette::WindowText, Qt::black); // the single border line
    Panel4->setPalette(boxPalette);
    Label12 = MakeLabel(Panel4, 4, 6, QStringLiteral("Cursor"));
    Label9 = MakeLabel(Panel4, 52, 6, QStringLiteral("X=2048"));
    Label11 = MakeLabel(Panel4, 108, 6, QStringLiteral("Content"));
    Label10 = MakeLabel(Panel4, 164, 6, QStringLiteral("Y=0"));
    for (QLabel* label : {Label12, Label9, Label11, Label10})
        SetTextColour(label, Qt::white);
    ElapsedPanel = MakeCaptionPanel(tab, Panel4->geometry(), QFrame::Box);
    ElapsedPanel->setPalette(boxPalette);
    ElapsedLabel = MakeLabel(ElapsedPanel, QRect(4, 1, Panel4->width() - 8, Panel4->height() - 2), QString(),
                             Qt::PlainText);
    SetTextColour(ElapsedLabel, Qt::white);
    ElapsedPanel->hide(); // idle: the cursor read-out stands there

    Timer1 = new QTimer(this);
    Timer1->setInterval(SetUpDelayMs);
    Timer3 = new QTimer(this);
    Timer3->setInterval(CountdownTickMs);

    TabStatistics = new StatisticsTab(State, PageControl1);

    PopupMenu1 = new QMenu(this);
    Kpmentse1 = PopupMenu1->addAction(QStringLiteral("Save picture"));
    SaveSpectrumItem = PopupMenu1->addAction(QStringLiteral("Save spectrum…"));
    // Off at start-up: the linear scale.
    LogarithmicScaleItem = PopupMenu1->addAction(QStringLiteral("Logarithmic scale"));
    LogarithmicScaleItem->setCheckable(true);
    BuildSpectrumFileControls();
    RemoveRegionItem = PopupMenu1->addAction(QStringLiteral("Remove region"));
    RemoveRegionItem->setEnabled(false); // no region at start-up
    // Off at start-up: the preset counts real time, as designed.
    LiveTimePresetItem = PopupMenu1->addAction(QStringLiteral("Timing by live time"));
    LiveTimePresetItem->setCheckable(true);
}

void TForm2::ConnectHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm2::Timer3Timer);
    connect(UpDown1, &UpDownStepper::Stepped, this, &TForm2::UpDown1Click);
    connect(UpDown2, &UpDownStepper::Stepped, this, &TForm2::UpDown2Click);
    connect(UpDown3, &UpDownStepper::Stepped, this, &TForm2::UpDown3Click);
    connect(Kpmentse1, &QAction::triggered, this, &TForm2::Kpmentse1Click);
    connect(SaveSpectrumItem, &QAction::triggered, this, &TForm2::SaveSpectrumItemClick);
    connect(LogarithmicScaleItem, &QAction::triggered, this, &TForm2::LogarithmicScaleItemClick);
    connect(RemoveRegionItem, &QAction::triggered, this, &TForm2::RemoveRegionItemClick);
    connect(LiveTimePresetItem, &QAction::triggered, this, &TForm2::LiveTimePresetItemClick);
    // Whatever set or dropped the region last, the item offers only a region that is there.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { RemoveRegionItem->setEnabled(State.RegionValid); });
    connect(Image3, &ImageBox::MouseDown, this, &TForm2::Image3MouseDown);
    connect(Image3, &ImageBox::MouseMove, this, &TForm2::Image3MouseMove);
    connect(Image3, &ImageBox::MouseUp, this, &TForm2::Image3MouseUp);
    for (ImageBox* image : {Image1, Image3}) {
        connect(image, &QWidget::customContextMenuRequested, this,
                [this, image](const QPoint& at) { PopupMenu1->popup(image->mapToGlobal(at)); });
    }
    BoxExits = new EditBoxExits(
        this, [this](QLineEdit* box) { BoxLeft(box); },
        [this](QLineEdit* box, const QKeyEvent& key) { return BoxKey(box, TypedCharacter(key)); });
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit10, Edit11})
        BoxExits->Watch(box);
}
