// The engine's start-up and shutdown and the shared texts it holds.
#include "engine/EngineLifecycle.h"

#include "engine/InteractionData.h"
#include "engine/Sources.h"

double PixelsPerCm = 0.0;
std::string ProgramDir;
std::string UserName;

void EngineStartup() {
    BuildWorkingTable();
    SetDefaultSources();
    PixelsPerCm = 10.0;
}

void EngineShutdown() {
    std::string().swap(ProgramDir);
    std::string().swap(UserName);
}
