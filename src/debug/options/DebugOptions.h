// The options of the development builds' debug panel: cheats that spawn ballistas, crates and gift
// chests, clear slots, level up and prestige; scenery toggles by object name; the game service's own
// achievement list; replaying the damage tutorial. The panel (a view of the window front end) lists
// the property and the operations in their order and calls them; nothing here draws.
#pragma once

#include "engine/Object.h"
#include "platform/GameService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::debug {

enum class WeaponClearType : int32_t { Merge = 0, Platform = 1, All = 2 };

// What the options need of the battlefield, on the object tagged "GameController".
class DebugBattlefieldPort {
public:
    virtual ~DebugBattlefieldPort() = default;
    // A new ballista of this type (0-based) on a free slot, without a crate and not a periodic one.
    virtual void SpawnWeapon(int typeIndex) = 0;
    virtual void SpawnCrate() = 0;
    virtual void SpawnGiftChest() = 0;
    // Destroys every crate object in the scene.
    virtual void DestroyAllCrates() = 0;
};

class DebugOptions {
public:
    static constexpr int MinSpawnWeaponLevel = 1;
    static constexpr int MaxSpawnWeaponLevel = 50;

    // The one options object, made when first asked for.
    static DebugOptions& Current();

    struct Operation {
        const char* name;
        std::optional<int> sortPriority; // operations with one come first, by it; the rest keep their order
        void (DebugOptions::*run)();
    };
    // In the panel's order.
    static std::span<const Operation> Operations();
    // The panel's number field for SpawnWeaponLevel: sort priority 0, range 1 to 50.
    static constexpr int SpawnWeaponLevelSortPriority = 0;

    int SpawnWeaponLevel() const { return spawnWeaponLevel_; }
    void SetSpawnWeaponLevel(int level);

    // Opens the tutorial screen for the saved state; set by the scene.
    std::function<void()> showTutorialScreen;

    void SpawnWeapon();
    void SpawnCrate();
    void SpawnGiftCloud();
    void ClearMergeSlots() { Clear(WeaponClearType::Merge); }
    void ClearPlatformSlots() { Clear(WeaponClearType::Platform); }
    void ClearAllSlots() { Clear(WeaponClearType::All); }
    void LevelUp();
    void Prestige();
    // The scenery the four toggles show and hide, by the names the scene gives its groups: the meadow
    // and the road, the trees and rocks along it, the castle's buildings, the ground inside the walls.
    static constexpr const char* RoadAndHillsObject = "roadEnv";
    static constexpr const char* PropsObject = "Outside Props";
    static constexpr const char* AllCastleObject = "EnvironmentDesign1";
    static constexpr const char* CastleGroundObject = "terrainCut";
    void ToggleRoadAndHills() { ToggleByName(RoadAndHillsObject); }
    void ToggleProps() { ToggleByName(PropsObject); }
    void ToggleAllCastle() { ToggleByName(AllCastleObject); }
    void ToggleCastleGround() { ToggleByName(CastleGroundObject); }
    // The desktop game service has no screen of its own: the panel shows its record instead.
    void ShowAchievementsNativeUi();
    void ShowDamageTakenTutorial();

    void Clear(WeaponClearType type);
    void ToggleByName(std::string_view name);

    // Set by ShowAchievementsNativeUi, for the panel to show (and clear when closed).
    bool achievementsShown = false;
    std::vector<platform::AchievementProgress> serviceAchievements;

    // Objects found by name once, so that a hidden one can be shown again.
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> remembered;

    // Forgets the scene's objects (a new scene starts).
    void Reset();

private:
    int spawnWeaponLevel_ = 1;
};

} // namespace orrivex::debug
