#pragma once
// The engine's start-up and shutdown, and the process-wide values they set and release.
#include <string>

extern double PixelsPerCm;     // bench drawing scale, 10.0 after start-up
extern std::string ProgramDir; // the executable's folder, ending with '/' (on Windows '\')
extern std::string UserName;   // "user", shown in the bench caption

void EngineStartup();  // BuildWorkingTable, SetDefaultSources, PixelsPerCm := 10.0
void EngineShutdown(); // releases ProgramDir and UserName
