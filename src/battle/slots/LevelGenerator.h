// The battlefield's slots and what stands on them: builds the platform slots on the wall and the merge
// grid in the courtyard from the balancing document, puts the saved ballistas back, places bought,
// rewarded and merged ballistas and crates on free merge slots, drops crates periodically and for the
// time spent away, sends gift chests, unlocks slots at a level-up, makes display copies of ballistas
// for the screens, and suggests merges and placements with the pointing hand when the player idles.
// Lives on the object tagged "GameController", beside the game controller.
#pragma once

#include "battle/BattleSupport.h"
#include "core/board/Board.h"
#include "core/game/BattlefieldPort.h"
#include "core/rules/AnalyticsEventHook.h"
#include "core/rules/CorePorts.h"
#include "core/data/TutorialState.h"
#include "core/data/WeaponInstance.h"
#include "engine/Component.h"
#include "engine/Scene.h"

#include <memory>
#include <string>
#include <functional>
#include <vector>

namespace orrivex::core {
class GameController;
class GameDataController;
} // namespace orrivex::core

namespace orrivex::battle {

using core::AnalyticsEventHook;
using core::AnalyticsParameters;
using core::GameController;
using core::GameDataController;
using core::LevelGeneratorPort;
using core::SlotUnlockPort;

class CrateController;

class LevelGenerator : public engine::Component, public LevelGeneratorPort, public SlotUnlockPort {
public:
    static constexpr float HintDelay = 15.0f;

    // Object templates, as a scene file would set them.
    engine::Template PlainCrate;
    engine::Template UpgradedCrate;
    engine::Template GiftChest;
    engine::Template MergeSlot;
    engine::Template PlatformSlot;
    // A ballista template per type id.
    std::vector<engine::Template> Weapons;
    // Where the slots are built, and where a gift chest starts (the template's own place when unset).
    engine::Ref<engine::GameObject> Slots;
    engine::Ref<engine::GameObject> GiftChestParent;

    AnalyticsEventHook logEvent;
    // "weaponPurchased" with its numbers as numbers: the source of a gold purchase (unused otherwise), how
    // it was paid and the ballista's level.
    std::function<void(const std::string& source, core::board::PaidWith method, int weaponLevel)> logWeaponPurchased;

    GameController* gameController = nullptr;
    GameDataController* gd = nullptr;
    bool forceUpgradeAtNextCrate = false;
    float availableMergeCountdown = HintDelay;
    float weaponPlacementCountdown = HintDelay;

    void Start() override;
    void Update() override;

    // LevelGeneratorPort and SlotUnlockPort.
    void InitCastle() override;
    int FindEmptyMergeSlot() override;
    bool HasEmptyMergeSlot() override;
    void UpdateSlots() override;

    const core::data::SlotData* FindEmptyPlatformSlot() const;
    bool IsPlatformSlotAvailable(int id) const;
    bool IsMergeSlotAvailable(int id) const;

    bool SpawnWeapon(int typeId, bool newWeapon, bool withCrate, bool periodic);
    engine::GameObject* SpawnWeaponAt(int slotId, int typeId, bool newWeapon, bool withCrate);
    engine::GameObject* SpawnWeaponAt(const std::shared_ptr<core::data::v2::WeaponInstance>& instance, bool newWeapon,
                                      bool withCrate);
    void SpawnWeaponWithGold(int typeId, const std::string& source);
    // Says why the buy button is greyed out: no free merge slot, or not enough gold for `typeId`.
    void ExplainRefusedPurchase(int typeId);
    void SpawnWeaponWithCrystal(int typeId);
    void SpawnWeaponWithAd(int typeId);
    void SpawnCrate();
    // A crate holding a ballista of the type on the slot; periodic drops may be upgraded crates.
    void SpawnCrateAt(int slotId, int typeId, bool periodic);
    void SpawnGiftChest();
    void SpawnOfflineCrates();
    // The crate's level for the run's merge record (1-based): the largest of m / 2 - 2, 1 and m - 13.
    static int CrateLevelFor(int maxMergeLevel);

    engine::GameObject& InstantiateWeapon(int typeId, engine::GameObject& parent);
    engine::GameObject* CreateWeaponVisual(int typeId, const engine::Vec3& position, engine::GameObject& parent);

    // Drag and merge support.
    engine::GameObject* MergeWeapons(int slotId, int typeId);
    void HighlightAvailableSlots();
    void ClearSlotHighlights();
    void ResetAvailableMergeCountdown() { availableMergeCountdown = HintDelay; }
    void ResetWeaponPlacementCountdown() { weaponPlacementCountdown = HintDelay; }

    // The "PlacementPosition" anchor of a slot's object, or null.
    engine::GameObject* PlacementOf(int slotId);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) const;
    void UpdateSpawnButton();

private:
    // The scene object of a ballista already in the saved list.
    engine::GameObject* ShowWeapon(const std::shared_ptr<core::data::v2::WeaponInstance>& instance, bool withCrate);
    // Shows a purchase the board has placed and counts it for the achievements; false when it could
    // not be placed.
    bool PlacePurchase(const core::board::BuyResult& buy);
    void PlaceSlots();
    void PlaceWeapons();
    void PlaceSlotRow(std::vector<core::data::SlotData>& row, int count, bool platform);
    void SetLocked(core::data::SlotData& slot, bool locked);
    void SaveSpawnedWeapon(int typeId);
    void ShowError(const std::string& term);
    void CheckMergeHint(float dt);
    void CheckPlacementHint(float dt);
    void CheckTestKeys();
    engine::Routine SpawnAnimation(engine::Ref<engine::GameObject> object);
    engine::Routine CrateRoutine();
    engine::Routine GiftChestRoutine();
    int SlotCount(bool platform) const;
    core::data::TutorialState Tutorial() const;
};

} // namespace orrivex::battle
