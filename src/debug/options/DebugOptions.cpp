/*
 * Carries out the debug panel's requests by looking up the target at each call: the battlefield
 * through the object tagged "GameController", the shared services through their Instance pointers.
 * A missing target is skipped rather than treated as an error. The slot operations meet in Clear
 * and the scenery toggles in ToggleByName, which remembers objects between calls. Reset has to run
 * when a new scene starts, because the single options object outlives the scene it remembers.
 */
#include "debug/options/DebugOptions.h"

#include "core/board/Board.h"
#include "core/data/GameDataController.h"
#include "core/data/TutorialState.h"
#include "core/data/WeaponInstance.h"
#include "core/game/GameController.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/util/PortLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace orrivex::debug {

using core::GameController;
using core::GameDataController;
using core::PlayerLevelHelper;

using engine::Log;

namespace {

DebugBattlefieldPort* Battlefield() {
    auto* port = core::util::FindPortOnTagged<DebugBattlefieldPort>("GameController");
    if (!port) Log::Warning("Debug options: no battlefield in this scene");
    return port;
}

} // namespace

DebugOptions& DebugOptions::Current() {
    static DebugOptions options;
    return options;
}

std::span<const DebugOptions::Operation> DebugOptions::Operations() {
    // Static storage keeps the returned span valid after the call. Rows without a sort priority
    // are shown in this order, so moving one here moves it in the panel.
    static const Operation operations[] = {
        {"SpawnWeapon", 1, &DebugOptions::SpawnWeapon},
        {"SpawnCrate", 2, &DebugOptions::SpawnCrate},
        {"SpawnGiftCloud", 3, &DebugOptions::SpawnGiftCloud},
        {"ClearMergeSlots", std::nullopt, &DebugOptions::ClearMergeSlots},
        {"ClearPlatformSlots", std::nullopt, &DebugOptions::ClearPlatformSlots},
        {"ClearAllSlots", std::nullopt, &DebugOptions::ClearAllSlots},
        {"LevelUp", std::nullopt, &DebugOptions::LevelUp},
        {"Prestige", std::nullopt, &DebugOptions::Prestige},
        {"ToggleRoadAndHills", std::nullopt, &DebugOptions::ToggleRoadAndHills},
        {"ToggleProps", std::nullopt, &DebugOptions::ToggleProps},
        {"ToggleAllCastle", std::nullopt, &DebugOptions::ToggleAllCastle},
        {"ToggleCastleGround", std::nullopt, &DebugOptions::ToggleCastleGround},
        {"ShowAchievementsNativeUi", std::nullopt, &DebugOptions::ShowAchievementsNativeUi},
        {"ShowDamageTakenTutorial", std::nullopt, &DebugOptions::ShowDamageTakenTutorial},
    };
    return operations;
}

void DebugOptions::SetSpawnWeaponLevel(int level) {
    spawnWeaponLevel_ = std::clamp(level, MinSpawnWeaponLevel, MaxSpawnWeaponLevel);
}

void DebugOptions::SpawnWeapon() {
    // Levels count from 1 and type indexes from 0: level 1 spawns index 0, level 50 index 49.
    if (auto* field = Battlefield()) field->SpawnWeapon(std::clamp(spawnWeaponLevel_ - 1, 0, 49));
}

void DebugOptions::SpawnCrate() {
    if (auto* field = Battlefield()) field->SpawnCrate();
}

void DebugOptions::SpawnGiftCloud() {
    if (auto* field = Battlefield()) field->SpawnGiftChest();
}

void DebugOptions::Clear(WeaponClearType type) {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    // An unopened crate on a platform matches both Merge and Platform; an opened weapon matches
    // only the kind of slot it stands on.
    const auto removed = gd->Board().RemoveIf([type](const core::data::v2::WeaponInstance& weapon) {
        const bool onPlatform = weapon.IsOnPlatform();
        return type == WeaponClearType::All || (type == WeaponClearType::Platform && onPlatform) ||
               (type == WeaponClearType::Merge && (!onPlatform || !weapon.isCrateOpened));
    });
    // The board has already dropped these weapons, so the returned list is what still leads to
    // their models. A weapon with no live model is skipped.
    for (const auto& weapon : removed)
        if (engine::GameObject* model = weapon->model.Get()) model->scene().Destroy(*model);
    // Looked up directly rather than through Battlefield(), so clearing the board without a
    // battlefield logs no warning.
    if (auto* field = core::util::FindPortOnTagged<DebugBattlefieldPort>("GameController")) field->DestroyAllCrates();
}

void DebugOptions::LevelUp() {
    if (PlayerLevelHelper::Instance) PlayerLevelHelper::Instance->ManualLevelUp();
}

void DebugOptions::Prestige() {
    if (auto* controller = core::util::FindPortOnTagged<GameController>("GameController")) controller->Prestige();
}

void DebugOptions::ToggleByName(std::string_view name) {
    engine::GameObject* object = engine::Scene::Instance ? engine::Scene::Instance->Find(name) : nullptr;
    auto known = remembered.find(name);
    // The first successful find is kept, and later ones do not replace it. The fallback below uses
    // it when the search by name comes back empty.
    if (object && known == remembered.end())
        remembered.emplace(std::string(name), engine::Ref<engine::GameObject>(object));
    if (!object && known != remembered.end()) object = known->second.Get();
    if (object) object->SetActive(!object->activeSelf());
}

void DebugOptions::ShowAchievementsNativeUi() {
    // Emptied first, so that without a game service the panel shows an empty list instead of an
    // earlier one.
    serviceAchievements.clear();
    if (platform::GameService::Instance) serviceAchievements = platform::GameService::Instance->Achievements();
    achievementsShown = true;
    Log::Info("Debug options: the game service lists {} achievements", serviceAchievements.size());
}

void DebugOptions::ShowDamageTakenTutorial() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    // The state must advance before the callback runs, since the screen opens for the saved state.
    gd->AdvanceTutorialTo(core::data::TutorialState::DamageTaken);
    if (showTutorialScreen) showTutorialScreen();
}

void DebugOptions::Reset() {
    remembered.clear();
    achievementsShown = false;
    serviceAchievements.clear();
}

} // namespace orrivex::debug
