#pragma once
// The two physics models a run can use. The specified model is the one the exercises are set
// on: a bare crystal, one photon per decay, the forward half of the directions and a resolution
// of k sqrt(E). The realistic model, for teachers, adds what makes a real detector's spectrum look
// as it does: real resolution and emission data, Co-60's cascade, the Ba K X-rays of Cs-137, the
// can, the photomultiplier, the lead shield, the bench and the floor (docs/model.md). A run
// chooses its model in AnalyzerState::Physics; the specified one is the default.
#include <string_view>

enum class PhysicsModel { Specified, Realistic };

// The batch tool's option value: "specified" or "realistic".
constexpr std::string_view PhysicsModelOption(PhysicsModel model) {
    return model == PhysicsModel::Realistic ? "realistic" : "specified";
}

// The English words a spectrum file's remarks and the analyzer's statistics use for the model.
constexpr std::string_view PhysicsModelName(PhysicsModel model) {
    return model == PhysicsModel::Realistic ? "Realistic physics (for teachers)" : "Specified physics";
}

// The remark a spectrum file of the realistic model carries; the specified model's files carry
// none, so that they stay byte for byte what they were before the realistic model existed.
inline constexpr std::string_view RealisticPhysicsRemark = "Physics: realistic (for teachers)";
