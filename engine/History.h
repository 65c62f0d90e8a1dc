#pragma once
// One history of the model the analyzer has chosen: TrackPhoton for the specified model,
// TrackRealisticDecay for the realistic one.
#include "engine/AnalyzerState.h"
#include "engine/PhotonHistory.h"
#include "engine/Random.h"

HistoryEnd TrackHistory(AnalyzerState& analyzer, RandomGenerator& random = ProcessRandom);
