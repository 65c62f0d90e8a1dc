#pragma once
// The windows the bench works with, created as the program's start-up creates them but without
// the language dialog: the analyzer set up with its defaults, the bench, the detector dialog and
// the link between the analyzer and the bench.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "analyzer/BenchLink.h"
#include "analyzer/Detektor.h"
#include "bench/DetPar.h"
#include "bench/Main.h"
#include "bench/Startup.h"
#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "tests/support/ModalDialogGuard.h"

struct BenchWindows {
    int EndRequests = 0; // how often the bench asked the program to end

    explicit BenchWindows(int language = 1) {
        EngineStartup();
        SelectLanguage(language);
        AcquisitionRunning = false;
        Form2 = new TForm2;
        Form2->Timer1Timer(); // the analyzer's defaults: 3 cm crystal, scintillator
        Form1 = new TForm1;
        Form1->EndApplication = [this] { ++EndRequests; };
        DetParam = new TDetParam;
        InstallBenchLink();
    }

    ~BenchWindows() {
        AcquisitionRunning = false;
        TheBenchLink() = BenchLink{};
        delete DetParam;
        DetParam = nullptr;
        delete Form1;
        Form1 = nullptr;
        delete Form2;
        Form2 = nullptr;
    }

    // The first activation and the set-up step, run directly.
    void SetUpBench() {
        Form1->FormActivate();
        Form1->Timer1Timer();
    }
};
