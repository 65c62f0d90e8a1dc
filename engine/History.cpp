// The history of the analyzer's chosen model.
#include "engine/History.h"

#include "engine/RealisticHistory.h"

HistoryEnd TrackHistory(AnalyzerState& analyzer, RandomGenerator& random) {
    return analyzer.Physics == PhysicsModel::Realistic ? TrackRealisticDecay(analyzer, random)
                                                       : TrackPhoton(analyzer, random);
}
