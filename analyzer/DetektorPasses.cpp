// The analyzer window and its pass driver: which driver runs the passes, and the end of a run.
#include <chrono>

#include "analyzer/Detektor.h"
#include "analyzer/StatisticsTab.h"

void TForm2::DrivePassesWith(PassDriverKind kind) {
    if (!Passes->Driving())
        Passes = MakePassDriver(kind);
}

void TForm2::AcquisitionEnded() {
    // A newer Start, run from inside this run's event processing, has already ended this run
    // and begun its own, which is still under way.
    if (!AcquisitionRunning) {
        State.Times.EndRun(std::chrono::steady_clock::now());
        TabStatistics->StatisticsTimer->stop();
        TabStatistics->ShowFigures(); // with the run's final real time
    }
    FinishAcquisition();
}
