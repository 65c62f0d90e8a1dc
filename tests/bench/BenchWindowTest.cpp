// The bench window: set-up, captions, detector placement, sources, switching the analyzer,
// the hidden menu items, the physics model's item, the detector's hint and the confirmed close.
#include <QAction>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>
#include <numeric>

#include "bench/BenchShape.h"
#include "engine/Random.h"
#include "engine/Sources.h"
#include "tests/bench/BenchFixture.h"
#include "tests/bench/CaptionChecks.h"
#include "tests/support/ScriptedPrompt.h"

class BenchWindowTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;

private slots:
    void init() { Windows = std::make_unique<BenchWindows>(); }
    void cleanup() { Windows.reset(); }

    void setUpRunsOnceFiftyMillisecondsAfterFirstActivation();
    void captionBuiltOnceAtFirstActivation();
    void captionsInChosenLanguage_data();
    void captionsInChosenLanguage();
    void designLook();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void setUpWaitsForAnalyzerDefaults();
    void sliderPlacesDetector_data();
    void sliderPlacesDetector();
    void distanceInHungarian();
    void radiusTruncatesToWholePixels();
    void halfLengthChangeKeepsDistance();
    void sourceSelection_data();
    void sourceSelection();
    void choosingSourceAgainChangesNothing();
    void switchOnPlacesAnalyzerBelowAndOffHidesIt();
    void switchOffDuringAcquisitionKeepsAcquiring();
    void hiddenMenuItemsUnreachable();
    void realisticPhysicsIsOffAtEveryStart_data();
    void realisticPhysicsIsOffAtEveryStart();
    void realisticPhysicsWhileAcquiringAsksToStopFirst();
    void detectorTakesNoMouseInputButShowsHint();
    void closeQuestion_data();
    void closeQuestion();
    void closeDuringAcquisition();

private:
    std::unique_ptr<BenchWindows> Windows;
};

void BenchWindowTest::setUpRunsOnceFiftyMillisecondsAfterFirstActivation() {
    Form2->show(); // shown during start-up; the set-up step hides it again
    QVERIFY(!Form1->Panel1->isVisible());
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(Form1->Timer1->interval(), 50);
    QVERIFY(Form1->Timer1->isSingleShot());

    QTRY_VERIFY(Form1->Panel1->isVisible());
    QVERIFY(!Form1->Timer1->isActive());
    QCOMPARE(Form1->BenchBitmap.size(), QSize(449, 185));
    QCOMPARE(Form1->AnchorX, 405);
    QCOMPARE(Form1->AnchorY, 144);
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form1->Button2->isVisible());
    QVERIFY(!Form1->Kikapcsolas->isEnabled());
    // The menu item reads like the button, not like its own caption string.
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Switch On the Detector"));
    QCOMPARE(Form1->Bekapcsolas->text(), Form1->Button1->text());
    QCOMPARE(Form1->Shape4->geometry(), QRect(85, 114, 60, 60));
    QCOMPARE(Form1->Label3->text(), QStringLiteral("Distance of detector from the source: 26 cm"));
    QCOMPARE(Form2->Model().Geometry.CentreZ, 29.0);
}

void BenchWindowTest::captionBuiltOnceAtFirstActivation() {
    UserName.clear();
    Form1->FormActivate();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Velorin 2020    (user)"));
    QCOMPARE(QString::fromStdString(UserName), QStringLiteral("user"));
    QVERIFY(Form1->Timer1->isActive());
    QVERIFY(!Form1->FirstActivation);

    Form1->Timer1->stop();
    Form1->setWindowTitle(QStringLiteral("changed"));
    Form1->FormActivate();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("changed"));
    QVERIFY(!Form1->Timer1->isActive());
}

void BenchWindowTest::captionsInChosenLanguage_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("english");
    QTest::newRow("Detector menu") << "Detektorbekapcsolsa1"
                                   << "Detector";
    QTest::newRow("Sources menu") << "Sugrforrsok1"
                                  << "Sources";
    QTest::newRow("Accelerator menu") << "Gyorst1"
                                      << "Accelerator";
    QTest::newRow("Help menu") << "Sg1"
                               << "Help";
    QTest::newRow("Exit item") << "Kilps1"
                               << "Exit";
    QTest::newRow("Switch Off item") << "Kikapcsolas"
                                     << "Switch Off";
    QTest::newRow("parameters item") << "Detektorpramterek1"
                                     << "Detector parameters";
    QTest::newRow("physics item") << "RealisticPhysics1"
                                  << "Realistic physics (for teachers)";
    QTest::newRow("gamma item") << "Genergy"
                                << "Gamma energies";
    QTest::newRow("unknown radio") << "Ismeretlen"
                                   << "Unknown";
    QTest::newRow("unknown item") << "Ismeretlen1"
                                  << "Unknown";
    QTest::newRow("beam item, empty") << "Nyalbbekapcsolsa1"
                                      << "";
    QTest::newRow("tasks item") << "Feladatok1"
                                << "Tasks";
    QTest::newRow("guide item") << "Aprogramhasznlata1"
                                << "User's guide";
    QTest::newRow("about item") << "Nvjegy1"
                                << "About";
    QTest::newRow("out-all radio") << "RadioButton1"
                                   << "Out all";
    QTest::newRow("out-all item") << "Kiminden1"
                                  << "Out all";
    QTest::newRow("detector hint") << "Shape4"
                                   << "Detector";
    QTest::newRow("detector heading") << "Label1"
                                      << "DETECTOR";
    QTest::newRow("sources heading") << "Label2"
                                     << "SOURCES";
    QTest::newRow("slider label") << "Label7"
                                  << "Move the Detector";
    QTest::newRow("switch-off button") << "Button2"
                                       << "Switch Off the Detector";
    QTest::newRow("Cs-137 radio unchanged") << "Cs137"
                                            << "Cs-137";
    QTest::newRow("Co-60 radio unchanged") << "Co60"
                                           << "Co-60";
    QTest::newRow("Cs-137 item unchanged") << "Cs137BE1"
                                           << "Cs-137";
    QTest::newRow("Co-60 item unchanged") << "CO60Be1"
                                          << "CO-60";
}

void BenchWindowTest::captionsInChosenLanguage() {
    QFETCH(QString, target);
    QFETCH(QString, english);
    Form1->ApplyCaptions();
    const std::map<QString, std::function<QString()>> texts = {
        {"Detektorbekapcsolsa1", [] { return Form1->Detektorbekapcsolsa1->title(); }},
        {"Sugrforrsok1", [] { return Form1->Sugrforrsok1->title(); }},
        {"Gyorst1", [] { return Form1->Gyorst1->title(); }},
        {"Sg1", [] { return Form1->Sg1->title(); }},
        {"Kilps1", [] { return Form1->Kilps1->text(); }},
        {"Kikapcsolas", [] { return Form1->Kikapcsolas->text(); }},
        {"Detektorpramterek1", [] { return Form1->Detektorpramterek1->text(); }},
        {"RealisticPhysics1", [] { return Form1->RealisticPhysics1->text(); }},
        {"Genergy", [] { return Form1->Genergy->text(); }},
        {"Ismeretlen", [] { return Form1->Ismeretlen->text(); }},
        {"Ismeretlen1", [] { return Form1->Ismeretlen1->text(); }},
        {"Nyalbbekapcsolsa1", [] { return Form1->Nyalbbekapcsolsa1->text(); }},
        {"Feladatok1", [] { return Form1->Feladatok1->text(); }},
        {"Aprogramhasznlata1", [] { return Form1->Aprogramhasznlata1->text(); }},
        {"Nvjegy1", [] { return Form1->Nvjegy1->text(); }},
        {"RadioButton1", [] { return Form1->RadioButton1->text(); }},
        {"Kiminden1", [] { return Form1->Kiminden1->text(); }},
        {"Shape4", [] { return Form1->Shape4->toolTip(); }},
        {"Label1", [] { return Form1->Label1->text(); }},
        {"Label2", [] { return Form1->Label2->text(); }},
        {"Label7", [] { return Form1->Label7->text(); }},
        {"Button2", [] { return Form1->Button2->text(); }},
        {"Cs137", [] { return Form1->Cs137->text(); }},
        {"Co60", [] { return Form1->Co60->text(); }},
        {"Cs137BE1", [] { return Form1->Cs137BE1->text(); }},
        {"CO60Be1", [] { return Form1->CO60Be1->text(); }},
    };
    QCOMPARE(texts.at(target)(), english);
}

void BenchWindowTest::designLook() {
    QCOMPARE(Form1->ClientArea->size(), QSize(661, 238));
    QCOMPARE(Form1->size(), QSize(661, Form1->MainMenu1->height() + 238));
    QCOMPARE(Form1->palette().color(QPalette::Window), QColor(192, 220, 192));
    for (QWidget* panel : {static_cast<QWidget*>(Form1->Panel2), static_cast<QWidget*>(Form1->Panel4)}) {
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    QCOMPARE(Form1->Panel3->palette().color(QPalette::Window), QColor(0, 128, 128));
    QCOMPARE(Form1->Label3->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(Form1->Label3->font().bold());
    QCOMPARE(Form1->Panel2->font().pixelSize(), 12);
    QCOMPARE(Form1->Label1->palette().color(QPalette::Window), QColor(255, 255, 0));
    QVERIFY(Form1->Label1->font().bold());
    QCOMPARE(Form1->ScrollBar2->minimum(), 0);
    QCOMPARE(Form1->ScrollBar2->maximum(), 300);
    QCOMPARE(Form1->ScrollBar2->value(), 55);
    QCOMPARE(Form1->ScrollBar2->pageStep(), 10);
    QVERIFY(Form1->RadioButton1->isChecked());
    QCOMPARE(Form1->Shape3->geometry(), QRect(405, 0, 23, 141));
    QCOMPARE(Form1->Shape6->geometry(), QRect(406, 150, 42, 22));
    QCOMPARE(Form1->Shape1->BrushColour(), QColor(Qt::red));
    QCOMPARE(Form1->Shape5->BrushColour(), QColor(0, 128, 128));
    QCOMPARE(Form1->Shape4->BrushColour(), QColor(255, 0, 255));
    QCOMPARE(Form1->Shape4->ShapeForm(), BenchShape::Form::RoundRect);
    QCOMPARE(Form1->Shape3->toolTip(), QStringLiteral("Ólom árnyékolás"));
    QCOMPARE(Form1->Shape2->toolTip(), QStringLiteral("Co-60"));
}

void BenchWindowTest::captionsFitTheirBoxes_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Hungarian") << 0;
    QTest::newRow("English") << 1;
}

void BenchWindowTest::captionsFitTheirBoxes() {
    QFETCH(int, language);
    Windows.reset();
    Windows = std::make_unique<BenchWindows>(language);
    Windows->SetUpBench();
    const QString switchOn = Form1->Button1->text();
    Form1->Button1Click(); // the detector on: Button1 now offers to show it
    const QString show = Form1->Button1->text();
    QVERIFY(show != switchOn);

    const QList<QList<CaptionMember>> groups = {
        {{Form1->RadioButton1, {Form1->RadioButton1->text()}},
         {Form1->Co60, {Form1->Co60->text()}},
         {Form1->Ismeretlen, {Form1->Ismeretlen->text()}},
         {Form1->Cs137, {Form1->Cs137->text()}}},
        {{Form1->Button1, {show, switchOn}}, {Form1->Button2, {Form1->Button2->text()}}},
        {{Form1->Label1, {Form1->Label1->text()}}, {Form1->Label2, {Form1->Label2->text()}}},
        {{Form1->Label7, {Form1->Label7->text()}}},
    };
    for (const QList<CaptionMember>& group : groups) {
        const QString broken = GroupSizeBroken(group, 12);
        QVERIFY2(broken.isEmpty(), qPrintable(CaptionOf(group.first().Box) + QStringLiteral(": ") + broken));
    }
    // The caption as drawn, for the plain labels: no row of an accent is lost at the top.
    for (QLabel* label : {Form1->Label1, Form1->Label2, Form1->Label7}) {
        const QString cut = LabelInkCut(label);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
    // Switching the detector off and on again keeps the buttons' one size.
    const int buttonSize = Form1->Button1->font().pixelSize();
    Form1->Button2Click();
    QCOMPARE(Form1->Button1->text(), switchOn);
    QCOMPARE(Form1->Button1->font().pixelSize(), buttonSize);
}

void BenchWindowTest::setUpWaitsForAnalyzerDefaults() {
    // An analyzer whose own set-up has not run yet has no crystal to draw.
    delete Form2;
    Form2 = new TForm2;
    QVERIFY(Form2->AwaitsSetUp());
    Windows->SetUpBench();
    QVERIFY(!Form2->AwaitsSetUp());
    QCOMPARE(Form2->Model().Geometry.HalfLength, 3.0);
    QCOMPARE(Form1->Shape4->geometry(), QRect(85, 114, 60, 60));
}

void BenchWindowTest::sliderPlacesDetector_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<double>("centreZ");
    QTest::addColumn<int>("left");
    QTest::newRow("closest 300") << 300 << "1.5" << 4.5 << 330;
    QTest::newRow("farthest 0") << 0 << "31.5" << 34.5 << 30;
    QTest::newRow("initial 55") << 55 << "26" << 29.0 << 85;
    QTest::newRow("one small step 54") << 54 << "26.1" << 29.1 << 84;
    QTest::newRow("next to closest 299") << 299 << "1.6" << 4.6 << 329;
}

void BenchWindowTest::sliderPlacesDetector() {
    QFETCH(int, position);
    QFETCH(QString, distance);
    QFETCH(double, centreZ);
    QFETCH(int, left);
    Windows->SetUpBench();
    Form1->ScrollBar2->setValue(position == 55 ? 56 : 55); // make the next value a change
    Form1->ScrollBar2->setValue(position);
    QCOMPARE(Form1->Label3->text(), "Distance of detector from the source: " + distance + " cm");
    QVERIFY(qAbs(Form2->Model().Geometry.CentreZ - centreZ) < 1e-9);
    QCOMPARE(Form1->Shape4->geometry(), QRect(left, 114, 60, 60));
}

void BenchWindowTest::distanceInHungarian() {
    Windows.reset();
    Windows = std::make_unique<BenchWindows>(0);
    Windows->SetUpBench();
    QCOMPARE(Form1->Label3->text(), QStringLiteral("Detektor homlokfelületének távolsága a forrástól 26 cm"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Velorin 2020    (user)"));
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Detektor bekapcsolása"));
}

void BenchWindowTest::radiusTruncatesToWholePixels() {
    Windows->SetUpBench();
    Form2->Model().Geometry.Radius = 1.28;
    Form2->SyncBenchDetector();
    QCOMPARE(Form1->Shape4->height(), 25);
    QCOMPARE(Form1->Shape4->width(), 60);
}

void BenchWindowTest::halfLengthChangeKeepsDistance() {
    Windows->SetUpBench();
    Form1->ScrollBar2->setValue(120);
    const QString shown = Form1->Label3->text();
    const double centreBefore = Form2->Model().Geometry.CentreZ;
    Form2->Model().Geometry.HalfLength = 1.75;
    Form2->SyncBenchDetector();
    QCOMPARE(Form1->Label3->text(), shown);
    QVERIFY(qAbs(centreBefore - Form2->Model().Geometry.CentreZ - 1.25) < 1e-9);
    QCOMPARE(Form1->Shape4->width(), 35);
}

void BenchWindowTest::sourceSelection_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("source"); // SourceIndex, or -1 for "Out all"
    QTest::newRow("Cs-137 radio") << "Cs137" << int(Cs137Source);
    QTest::newRow("Cs-137 menu") << "Cs137BE1" << int(Cs137Source);
    QTest::newRow("Co-60 radio") << "Co60" << int(Co60Source);
    QTest::newRow("Co-60 menu") << "CO60Be1" << int(Co60Source);
    QTest::newRow("unknown radio") << "Ismeretlen" << int(UnknownSource);
    QTest::newRow("unknown menu") << "Ismeretlen1" << int(UnknownSource);
    QTest::newRow("out all radio") << "RadioButton1" << -1;
    QTest::newRow("out all menu") << "Kiminden1" << -1;
}

void BenchWindowTest::sourceSelection() {
    QFETCH(QString, control);
    QFETCH(int, source);
    Windows->SetUpBench();
    // Start from another source in place, so that "Out all" has something to park.
    Form1->Co60->click();
    QVERIFY(Sources[Co60Source].Enabled);

    const std::map<QString, std::function<void()>> choose = {
        {"Cs137", [] { Form1->Cs137->click(); }},
        {"Co60", [] { Form1->Co60->click(); }},
        {"Ismeretlen", [] { Form1->Ismeretlen->click(); }},
        {"RadioButton1", [] { Form1->RadioButton1->click(); }},
        {"Cs137BE1", [] { Form1->Cs137BE1->trigger(); }},
        {"CO60Be1", [] { Form1->CO60Be1->trigger(); }},
        {"Ismeretlen1", [] { Form1->Ismeretlen1->trigger(); }},
        {"Kiminden1", [] { Form1->Kiminden1->trigger(); }},
    };
    choose.at(control)();

    struct Expect {
        SourceIndex Source;
        BenchShape* Marker;
        QRadioButton* Radio;
        QAction* Item;
        int ParkedTop;
    };
    const Expect all[] = {
        {Cs137Source, Form1->Shape1, Form1->Cs137, Form1->Cs137BE1, 12},
        {Co60Source, Form1->Shape2, Form1->Co60, Form1->CO60Be1, 28},
        {UnknownSource, Form1->Shape5, Form1->Ismeretlen, Form1->Ismeretlen1, 44},
    };
    int32_t expectedActivity = 0;
    for (const Expect& e : all) {
        const bool active = e.Source == source;
        QCOMPARE(Sources[e.Source].Enabled, active);
        QCOMPARE(e.Radio->isChecked(), active);
        QCOMPARE(e.Item->isChecked(), active);
        QCOMPARE(e.Marker->pos(), active ? QPoint(405, 140) : QPoint(433, e.ParkedTop));
        if (active)
            expectedActivity = static_cast<int32_t>(Sources[e.Source].Activity);
    }
    QCOMPARE(Form1->RadioButton1->isChecked(), source == -1);
    QCOMPARE(TotalActivity, expectedActivity);
    QVERIFY(source == -1 ? TotalActivity == 0 : TotalActivity > 0);
    QVERIFY(!Form1->Kiminden1->isCheckable());
    QVERIFY(!Form1->Kiminden1->isChecked());
}

void BenchWindowTest::choosingSourceAgainChangesNothing() {
    Windows->SetUpBench();
    Form1->Cs137BE1->trigger();
    const int32_t activity = TotalActivity;
    const QPoint marker = Form1->Shape1->pos();
    Form1->Cs137BE1->trigger(); // a checkable item toggles itself; the update restores it
    QVERIFY(Form1->Cs137BE1->isChecked());
    QVERIFY(Form1->Cs137->isChecked());
    QCOMPARE(TotalActivity, activity);
    QCOMPARE(Form1->Shape1->pos(), marker);
    QVERIFY(Sources[Cs137Source].Enabled);
}

void BenchWindowTest::switchOnPlacesAnalyzerBelowAndOffHidesIt() {
    Windows->SetUpBench();
    Form1->move(40, 30);
    Form1->show();
    Form1->Bekapcsolas->trigger();
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->frameGeometry().left(), Form1->frameGeometry().left());
    QCOMPARE(Form2->frameGeometry().top(), Form1->frameGeometry().bottom() + 1);
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Show the Detector"));
    QCOMPARE(Form1->Bekapcsolas->text(), Form1->Button1->text());
    QVERIFY(Form1->Kikapcsolas->isEnabled());
    QVERIFY(Form1->Button2->isVisible());

    // Switching on again while on places it below the bench again.
    Form2->move(300, 300);
    Form1->Button1->click();
    QCOMPARE(Form2->frameGeometry().top(), Form1->frameGeometry().bottom() + 1);

    Form1->Kikapcsolas->trigger();
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Switch On the Detector"));
    QCOMPARE(Form1->Bekapcsolas->text(), Form1->Button1->text());
    QVERIFY(!Form1->Kikapcsolas->isEnabled());
    QVERIFY(!Form1->Button2->isVisible());
}

void BenchWindowTest::switchOffDuringAcquisitionKeepsAcquiring() {
    Windows->SetUpBench();
    Form1->show();
    Form1->Button1Click();
    Form1->Cs137->click();
    SeedRandom(11);
    bool runningAfterSwitchOff = false;
    bool analyzerHidden = false;
    QTimer::singleShot(0, Form1, [&] {
        Form1->Button2->click();
        analyzerHidden = !Form2->isVisible();
        QTimer::singleShot(0, Form1, [&] {
            runningAfterSwitchOff = AcquisitionRunning;
            Form2->Button1Click(); // Stop
        });
    });
    Form2->Button1Click(); // Start; returns when stopped
    QVERIFY(analyzerHidden);
    QVERIFY(runningAfterSwitchOff);
    QVERIFY(!AcquisitionRunning);
}

void BenchWindowTest::hiddenMenuItemsUnreachable() {
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(!Form1->Gyorst1->menuAction()->isVisible());
    QVERIFY(!Form1->Feladatok1->isVisible());
    QVERIFY(Form1->MainMenu1->actionGeometry(Form1->Gyorst1->menuAction()).isEmpty());
    QVERIFY(Form1->MainMenu1->actionGeometry(Form1->Sg1->menuAction()).isValid());
    // Opening the Help menu lists the guide but not the tasks.
    QVERIFY(Form1->Sg1->actionGeometry(Form1->Feladatok1).isEmpty());
    QVERIFY(!Form1->Sg1->actionGeometry(Form1->Aprogramhasznlata1).isEmpty());
}

void BenchWindowTest::realisticPhysicsIsOffAtEveryStart_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("item");
    QTest::newRow("English") << 1 << "Realistic physics (for teachers)";
    QTest::newRow("Hungarian") << 0 << "Valósághű fizika (tanároknak)";
}

// The Detector menu's last item, unchecked at start; chosen while idle it gives the analyzer the
// realistic model for the next Start and back. A new start of the windows begins unchecked
// again with the specified model, whatever the last one chose.
void BenchWindowTest::realisticPhysicsIsOffAtEveryStart() {
    QFETCH(int, language);
    QFETCH(QString, item);
    for (int start = 0; start < 2; ++start) {
        Windows.reset(); // the windows of the last start gone before the new ones are made
        Windows = std::make_unique<BenchWindows>(language);
        Windows->SetUpBench();
        QCOMPARE(Form1->Detektorbekapcsolsa1->actions().last(), Form1->RealisticPhysics1);
        QCOMPARE(Form1->RealisticPhysics1->text(), item);
        QVERIFY(Form1->RealisticPhysics1->isCheckable());
        QVERIFY(!Form1->RealisticPhysics1->isChecked());
        QCOMPARE(Form2->Model().Physics, PhysicsModel::Specified);

        ScriptedPrompt prompt;
        Form1->RealisticPhysics1->trigger();
        QVERIFY(Form1->RealisticPhysics1->isChecked());
        QCOMPARE(Form2->Model().Physics, PhysicsModel::Realistic);
        if (start == 1) {
            Form1->RealisticPhysics1->trigger();
            QVERIFY(!Form1->RealisticPhysics1->isChecked());
            QCOMPARE(Form2->Model().Physics, PhysicsModel::Specified);
        }
        QVERIFY(prompt.Asked().empty());
    }
    SelectLanguage(1);
}

// Choosing the item during a run, either way, only says to stop first: the run, the check and the
// model stay as they were. Once stopped, the next run measures with the realistic model.
void BenchWindowTest::realisticPhysicsWhileAcquiringAsksToStopFirst() {
    Windows->SetUpBench();
    Form1->show();
    Form1->Button1Click();
    Form1->Cs137->click();
    SeedRandom(17);
    ScriptedPrompt prompt;
    bool runningAfterChoice = false;
    bool checkedAfterChoice = true;
    PhysicsModel modelAfterChoice = PhysicsModel::Realistic;
    QTimer::singleShot(0, Form1, [&] {
        Form1->RealisticPhysics1->trigger();
        runningAfterChoice = AcquisitionRunning;
        checkedAfterChoice = Form1->RealisticPhysics1->isChecked();
        modelAfterChoice = Form2->Model().Physics;
        Form2->Button1Click(); // Stop
    });
    Form2->Button1Click(); // Start; returns when stopped

    QVERIFY(runningAfterChoice);
    QVERIFY(!checkedAfterChoice);
    QCOMPARE(modelAfterChoice, PhysicsModel::Specified);
    QCOMPARE(prompt.Asked().size(), size_t{1});
    QCOMPARE(prompt.Asked()[0].Title, QStringLiteral("*** INFORMATION ***"));
    QCOMPARE(prompt.Asked()[0].Text,
             QStringLiteral("Stop the measurement before changing the physics model."));
    QCOMPARE(prompt.Asked()[0].Buttons, PromptButtons::Ok);
    QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Information);
    QCOMPARE(Form2->Model().SetUp.AtStart().Physics, PhysicsModel::Specified);

    // Stopped: chosen now, the next Start measures with it; chosen during that run, it stays on.
    Form1->RealisticPhysics1->trigger();
    QCOMPARE(Form2->Model().Physics, PhysicsModel::Realistic);
    Form2->BitBtn1Click(nullptr);
    QTimer::singleShot(0, Form1, [&] {
        Form1->RealisticPhysics1->trigger();
        checkedAfterChoice = Form1->RealisticPhysics1->isChecked();
        Form2->Button1Click(); // Stop
    });
    Form2->Button1Click(); // Start
    QVERIFY(checkedAfterChoice);
    QCOMPARE(prompt.Asked().size(), size_t{2});
    QCOMPARE(Form2->Model().Physics, PhysicsModel::Realistic);
    QCOMPARE(Form2->Model().SetUp.AtStart().Physics, PhysicsModel::Realistic);
    QCOMPARE(Form2->Model().SpectrumPhysics(), PhysicsModel::Realistic);
}

void BenchWindowTest::detectorTakesNoMouseInputButShowsHint() {
    Windows->SetUpBench();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QPoint centre = Form1->Shape4->geometry().center();
    QVERIFY(Form1->Panel1->childAt(centre) != Form1->Shape4);

    QHelpEvent help(QEvent::ToolTip, centre, Form1->Panel1->mapToGlobal(centre));
    QApplication::sendEvent(Form1->Panel1, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Detector"));
    QToolTip::hideText();
}

void BenchWindowTest::closeQuestion_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("yes");
    QTest::newRow("title bar, No") << false << false;
    QTest::newRow("title bar, Yes") << false << true;
    QTest::newRow("Exit menu, No") << true << false;
    QTest::newRow("Exit menu, Yes") << true << true;
}

void BenchWindowTest::closeQuestion() {
    QFETCH(bool, fromMenu);
    QFETCH(bool, yes);
    Windows->SetUpBench();
    Form1->show();
    Form1->Cs137->click();
    ScriptedPrompt prompt{yes ? PromptAnswer::Yes : PromptAnswer::No};
    if (fromMenu)
        Form1->Kilps1->trigger();
    else
        Form1->close();

    QCOMPARE(int(prompt.Asked().size()), 1);
    const ScriptedPrompt::Question& q = prompt.Asked().front();
    QCOMPARE(q.Title, QStringLiteral("*** CONFIRMATION ***"));
    QCOMPARE(q.Text, QStringLiteral("Every important data has been saved? (Y/N)"));
    QCOMPARE(q.Buttons, PromptButtons::YesNo);
    QCOMPARE(q.Icon, PromptIcon::None);
    QCOMPARE(Form1->isVisible(), !yes);
    QCOMPARE(Windows->EndRequests, yes ? 1 : 0);
    // No keeps everything as it was.
    QVERIFY(Sources[Cs137Source].Enabled);
}

void BenchWindowTest::closeDuringAcquisition() {
    Windows->SetUpBench();
    Form1->show();
    Form1->Button1Click();
    Form1->Cs137->click();
    SeedRandom(5);
    ScriptedPrompt prompt{PromptAnswer::No, PromptAnswer::Yes};
    bool runningAfterNo = false;
    bool benchShownAfterNo = false;
    QTimer::singleShot(0, Form1, [&] {
        Form1->Kilps1->trigger(); // answered No
        runningAfterNo = AcquisitionRunning;
        benchShownAfterNo = Form1->isVisible();
        QTimer::singleShot(0, Form1, [] { Form1->close(); }); // answered Yes
    });
    Form2->Button1Click(); // Start; returns only when the acquisition has stopped

    QVERIFY(runningAfterNo);
    QVERIFY(benchShownAfterNo);
    QCOMPARE(int(prompt.Asked().size()), 2);
    QVERIFY(!AcquisitionRunning);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Windows->EndRequests, 1);
    const int64_t counts =
        std::accumulate(Form2->Model().Spectrum.begin(), Form2->Model().Spectrum.end(), int64_t{0});
    QVERIFY(counts > 0); // the acquisition really ran between the two questions
}

QTEST_MAIN(BenchWindowTest)
#include "BenchWindowTest.moc"
