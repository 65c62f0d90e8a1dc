// The bench window's main menu and its handlers.
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "analyzer/Detektor.h"
#include "bench/DetPar.h"
#include "bench/Main.h"
#include "localization/Language.h"
#include "platform/Prompt.h"
#include "reference/About.h"
#include "reference/Generg.h"
#include "reference/Sugo.h"

void TForm1::BuildMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setNativeMenuBar(false);

    Detektorbekapcsolsa1 = MainMenu1->addMenu(QStringLiteral("Detektor"));
    Bekapcsolas = Detektorbekapcsolsa1->addAction(QStringLiteral("Bekapcsolás"));
    Kikapcsolas = Detektorbekapcsolsa1->addAction(QStringLiteral("Kikapcsolás"));
    Kikapcsolas->setEnabled(false);
    Detektorpramterek1 = Detektorbekapcsolsa1->addAction(QStringLiteral("Detektor paraméterek"));
    // For teachers: the realistic model in place of the specified one, on which the exercises
    // are set. Never kept in the settings, so that every start measures with the specified model.
    Detektorbekapcsolsa1->addSeparator();
    RealisticPhysics1 = Detektorbekapcsolsa1->addAction(QStringLiteral("Valósághű fizika (tanároknak)"));
    RealisticPhysics1->setCheckable(true);

    // The source items show a check mark beside the source in place; "Out all" never does.
    Sugrforrsok1 = MainMenu1->addMenu(QStringLiteral("Sugárforrások"));
    Cs137BE1 = Sugrforrsok1->addAction(QStringLiteral("Cs-137"));
    CO60Be1 = Sugrforrsok1->addAction(QStringLiteral("CO-60"));
    Ismeretlen1 = Sugrforrsok1->addAction(QStringLiteral("Ismeretlen"));
    Kiminden1 = Sugrforrsok1->addAction(QStringLiteral("Ki minden"));
    for (QAction* item : {Cs137BE1, CO60Be1, Ismeretlen1})
        item->setCheckable(true);

    // Hidden for good: neither the menu nor its entry can be reached.
    Gyorst1 = MainMenu1->addMenu(QStringLiteral("Gyorsító"));
    Nyalbbekapcsolsa1 = Gyorst1->addAction(QStringLiteral("Nyaláb bekapcsolása"));
    Gyorst1->menuAction()->setVisible(false);
    Gyorst1->menuAction()->setEnabled(false);

    Sg1 = MainMenu1->addMenu(QStringLiteral("Súgó"));
    Feladatok1 = Sg1->addAction(QStringLiteral("Feladatok"));
    Feladatok1->setVisible(false);
    Feladatok1->setEnabled(false);
    Aprogramhasznlata1 = Sg1->addAction(QStringLiteral("A program használata"));
    Genergy = Sg1->addAction(QStringLiteral("Gamma-energiák"));
    Nvjegy1 = Sg1->addAction(QStringLiteral("Névjegy"));

    Kilps1 = MainMenu1->addAction(QStringLiteral("Kilépés"));

    connect(Bekapcsolas, &QAction::triggered, this, &TForm1::BekapcsolasClick);
    connect(Kikapcsolas, &QAction::triggered, this, &TForm1::KikapcsolasClick);
    connect(Detektorpramterek1, &QAction::triggered, this, &TForm1::Detektorpramterek1Click);
    connect(RealisticPhysics1, &QAction::triggered, this, &TForm1::RealisticPhysics1Click);
    connect(Cs137BE1, &QAction::triggered, this, &TForm1::Cs137BE1Click);
    connect(CO60Be1, &QAction::triggered, this, &TForm1::CO60Be1Click);
    connect(Ismeretlen1, &QAction::triggered, this, &TForm1::Ismeretlen1Click);
    connect(Kiminden1, &QAction::triggered, this, &TForm1::Kiminden1Click);
    connect(Feladatok1, &QAction::triggered, this, &TForm1::Sg1Click);
    connect(Aprogramhasznlata1, &QAction::triggered, this, &TForm1::Sg1Click);
    connect(Genergy, &QAction::triggered, this, &TForm1::GenergyClick);
    connect(Nvjegy1, &QAction::triggered, this, &TForm1::Nvjegy1Click);
    connect(Kilps1, &QAction::triggered, this, &TForm1::Kilps1Click);
}

void TForm1::BekapcsolasClick() {
    Button1Click();
}

void TForm1::KikapcsolasClick() {
    Button2Click();
}

void TForm1::Detektorpramterek1Click() {
    if (!DetParam || !Form2)
        return;
    if (DetParam->exec() != QDialog::Accepted)
        return;
    DetParam->ApplyTo(Form2->Model());
    // Redraws the detector and moves CentreZ so that the front face keeps its distance.
    Form2->SyncBenchDetector();
}

void TForm1::RealisticPhysics1Click(bool checked) {
    if (!Form2)
        return;
    if (AcquisitionRunning) {
        // A spectrum of two models would name neither: the run goes on with the model it began.
        ShowMessage(this, LangStr(TextId::InformationTitle), LangStr(TextId::StopBeforeChangingPhysics),
                    PromptButtons::Ok, PromptIcon::Information);
    } else {
        Form2->ChoosePhysics(checked ? PhysicsModel::Realistic : PhysicsModel::Specified);
    }
    RealisticPhysics1->setChecked(Form2->Model().Physics == PhysicsModel::Realistic);
}

void TForm1::Cs137BE1Click() {
    Cs137->setChecked(true);
    Cs137Click();
}

void TForm1::CO60Be1Click() {
    Co60->setChecked(true);
    Cs137Click();
}

void TForm1::Ismeretlen1Click() {
    Ismeretlen->setChecked(true);
    Cs137Click();
}

void TForm1::Kiminden1Click() {
    RadioButton1->setChecked(true);
    Cs137Click();
}

void TForm1::Sg1Click() {
    if (!Form3)
        return;
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::GenergyClick() {
    if (!GamEnergy)
        return;
    GamEnergy->show();
    GamEnergy->raise();
    GamEnergy->activateWindow();
}

void TForm1::Nvjegy1Click() {
    if (AboutBox)
        AboutBox->exec();
}
