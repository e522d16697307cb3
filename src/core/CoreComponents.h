// The game core on the scene's data object, in the order the start-up relies on: the event bus; the
// achievement manager, which the data controller's upgrade tasks credit during its own start-up; the
// data controller, whose creation reads the balancing document and the saved game (or migrates or
// creates one) and runs the upgrade tasks; then the player level, the rewards with the daily login and
// the daily crystal gift. At the scene's start the data controller runs the launch's offline
// simulation before anything else starts, so the battlefield built after it sees the time away.
//
// Add it first, before any other object of the scene reads data. When the balancing document is
// missing or broken, only the bus, the achievement manager and the data controller are added and
// StartupError() says which file and which rule; the app prints that line and stops.
#pragma once

#include "core/data/GameDataController.h"
#include "core/rules/AnalyticsEventHook.h"

#include <filesystem>
#include <string>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::core {

struct CoreOptions {
    // The balancing document; empty means "data.json" in the app's assets folder.
    std::filesystem::path staticDataFile;
    // How the core's events reach analytics (resolved at each call, so it may refer to a manager
    // created later).
    AnalyticsEventHook logEvent;
    // Reads the old binary save; unset, the core's own migration of that file does.
    decltype(GameDataController::Hooks::migrateOldSave) migrateOldSave;
    // Saves are written by a thread of their own (see GameDataController::SaveInBackground).
    bool saveInBackground = false;
};

void AddCoreComponents(engine::GameObject& host, const CoreOptions& options = {});

// Why the data controller could not start ("data.json: weapons[3].rateOfFire must be > 0"); empty
// when it started or there is none.
std::string StartupError();

} // namespace orrivex::core
