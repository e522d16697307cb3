/*
 * Builds the core's components on one host object and ties them together through hooks, so that
 * the data controller can reach achievements, the economy and the old save's migration without
 * calling them directly. AddCoreComponents fills each set of hooks before creating the component
 * that takes it, and the components after the data controller are handed a reference to it. A
 * start-up error ends the set-up early, and StartupError passes the reason on.
 */
#include "core/CoreComponents.h"

#include "core/data/StaticData.h"
#include "core/data/legacy/OldSaveMigration.h"
#include "core/rules/AchievementList.h"
#include "core/rules/DailyGiftController.h"
#include "core/rules/GameServiceIds.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/rules/RewardManager.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace orrivex::core {
using engine::Log;

namespace {

// The build's game-service identifiers and the document's must agree, or the player's progress on the
// game service silently stops following the game.
void WarnAboutUnknownGameServiceIds(const data::StaticData& data) {
    int unknown = 0;
    for (const auto& tier : data.achievements) {
        const bool known = std::any_of(GameServiceIds::All.begin(), GameServiceIds::All.end(),
                                       [&](const auto& entry) { return entry.second == tier.googlePlayId; });
        // The first unknown id is named and the others are only counted: three of them give one
        // warning with the name and one with the total of 3.
        if (!known && unknown++ == 0)
            Log::Warning("Achievement {} reports to \"{}\", which is not among the build's game-service ids", tier.name,
                         tier.googlePlayId);
    }
    if (unknown > 1) Log::Warning("{} achievements in all report to unknown game-service ids", unknown);
}

} // namespace

void AddCoreComponents(engine::GameObject& host, const CoreOptions& options) {
    host.AddComponent<util::EventManager>();

    SocialManager::Hooks socialHooks;
    socialHooks.logEvent = options.logEvent;
    host.AddComponent<SocialManager>(socialHooks);

    GameDataController::Hooks dataHooks;
    dataHooks.initAchievementLists = AchievementList::InitAchievementLists;
    dataHooks.incrementAchievement = [](const std::string& category, int steps) {
        // The manager is looked up at each call, so a credit made while there is none is dropped
        // without harm.
        if (SocialManager::Instance) SocialManager::Instance->IncrementAchievement(category, steps);
    };
    dataHooks.calculateWeaponDamageMultiplierForPrestige = [](GameDataController& controller) {
        Economy::CalculateWeaponDamageMultiplierForPrestige(controller);
    };
    dataHooks.migrateOldSave =
        options.migrateOldSave ? options.migrateOldSave : data::legacy::OldSaveMigration::FromFile;
    std::filesystem::path staticDataFile = options.staticDataFile;
    if (staticDataFile.empty() && engine::AppInfo::Instance)
        staticDataFile = engine::AppInfo::Instance->assetsFolder / "data.json";
    // The hooks must be complete by now, because creating the controller already uses them.
    auto& gd = host.AddComponent<GameDataController>(std::move(staticDataFile), std::move(dataHooks));
    if (!gd.StartupError().empty()) return;
    gd.SaveInBackground(options.saveInBackground);
    if (options.saveInBackground && engine::Runtime::Instance)
        engine::Runtime::Instance->flushSaves = [] {
            // The runtime keeps this function, so it looks the controller up when called and does
            // nothing once the controller is gone.
            if (GameDataController::Instance) GameDataController::Instance->FlushSaves();
        };
    WarnAboutUnknownGameServiceIds(gd.staticData);

    PlayerLevelHelper::Hooks levelHooks;
    levelHooks.logEvent = options.logEvent;
    host.AddComponent<PlayerLevelHelper>(gd, levelHooks);
    host.AddComponent<RewardManager>(gd);
    host.AddComponent<DailyGiftController>(gd);
}

std::string StartupError() {
    return GameDataController::Instance ? GameDataController::Instance->StartupError() : std::string();
}

} // namespace orrivex::core
