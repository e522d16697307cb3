// The game scene: what an engine's scene file would hold, built in code. The objects that own the
// game's data come first, because everything after them reads it at creation.
#pragma once

#include "engine/Runtime.h"

#include <filesystem>
#include <string>

namespace orrivex::scene {

struct GameSceneOptions {
    bool autoplay = false;
    // Long-run checks: invariants every game-second, a pause and resume every few game-minutes.
    bool soak = false;
    // The balancing document; empty means the shipped data.json.
    std::filesystem::path staticDataFile;
};

// Returns false with a one-line reason when the start must stop (for example a broken balancing
// document).
bool BuildGameScene(engine::Runtime& runtime, const GameSceneOptions& options, std::string& error);

} // namespace orrivex::scene
