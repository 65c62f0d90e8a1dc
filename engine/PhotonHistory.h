#pragma once
// The history of one photon, from its source to the end of its life in the analyzer's crystal.
#include "engine/AnalyzerState.h"
#include "engine/Random.h"

// How one history ended.
enum class HistoryEnd {
    NoActivity,       // TotalActivity 0: nothing drawn, nothing changed
    SourceTooClose,   // the start point lies inside the crystal; the analyzer was told
    Missed,           // the path does not enter the crystal through an end face
    NothingDeposited, // entered, but left (or had energy 0) without an interaction
    Counted,          // energy deposited and handed to DetectorResponse
};

// Follows one photon and counts what it left in the crystal into the analyzer's spectrum. The
// analyzer draws from ProcessRandom; a batch thread passes its own generator with its own
// analyzer. Apart from the generator the history reads only data that nothing changes during a
// run (the sources, TotalActivity and the working table), so threads may run it side by side.
HistoryEnd TrackPhoton(AnalyzerState& analyzer, RandomGenerator& random = ProcessRandom);
