/*
 * Builds the slot objects from the balancing data and keeps scene objects in step with the entries
 * the board holds for them. Start goes through InitCastle, which places slots first and ballistas
 * second because a ballista hangs from its slot's anchor. New ballistas and crates pass through
 * Board().Place, which may refuse, and get a scene object only once accepted; saved ones go
 * straight to ShowWeapon. Purchases ask Board().Buy for a slot, place the ballista and only then
 * take the price. Two coroutines drop crates and gift chests, while Update runs the hint
 * countdowns and the test keys. Nearly everything relies on gd, which Start or the first port call
 * fills in.
 */
#include "battle/slots/LevelGenerator.h"

#include "battle/BattleSupport.h"
#include "battle/crates/CrateController.h"
#include "battle/slots/SlotController.h"
#include "battle/weapons/WeaponAnimationController.h"
#include "battle/weapons/WeaponController.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponStoreInstance.h"
#include "core/game/GameController.h"
#include "core/rules/GoldLedger.h"
#include "core/rules/SocialManager.h"
#include "core/util/SceneLookup.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "services/audio/AudioController.h"

#include <algorithm>
#include <cmath>

namespace orrivex::battle {

using core::AnalyticsParameters;
using core::GameController;
using core::GameDataController;
using core::GoldFlow;
using core::SocialManager;
using services::SfxType;

using namespace engine;
using core::data::TutorialState;
using core::data::v2::WeaponInstance;

namespace {

constexpr float MergeSlotHeight = -9.2f;
constexpr Vec3 PlatformLookAt{0.0f, 0.15f, 42.8f};
constexpr float MarkerHeight = 0.26f;

// The null check lets a slot template without a box collider pass through unchanged.
void SetColliderEnabled(GameObject& slot, bool enabled) {
    if (auto* box = slot.GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

void SetChildActive(GameObject& slot, const char* name, bool active) {
    if (GameObject* child = core::util::Require(slot, name)) child->SetActive(active);
}

} // namespace

// Without game data the answer is Welcome1, so callers need no null check of their own.
TutorialState LevelGenerator::Tutorial() const { return gd ? gd->CurrentTutorialStep() : TutorialState::Welcome1; }

// The order matters: the offline crates need the slots and the saved ballistas in place, since
// they fill what is still free. Without game data neither coroutine starts, which they rely on, as
// both read gd unchecked.
void LevelGenerator::Start() {
    gd = GameDataController::Instance;
    gameController = GetComponent<GameController>();
    if (!gd) {
        Log::Error("LevelGenerator: no game data");
        return;
    }
    InitCastle();
    SpawnOfflineCrates();
    availableMergeCountdown = HintDelay;
    weaponPlacementCountdown = HintDelay;
    StartRoutine(CrateRoutine());
    StartRoutine(GiftChestRoutine());
}

// Reachable through the port before Start has run, so it fetches gd itself. PlaceSlots has to come
// before PlaceWeapons: it stores each slot's object in the slot data, and PlacementOf finds a
// ballista's parent through it.
void LevelGenerator::InitCastle() {
    if (!gd) gd = GameDataController::Instance;
    if (!gd) return;
    PlaceSlots();
    PlaceWeapons();
    UpdateSpawnButton();
}

void LevelGenerator::UpdateSpawnButton() {
    if (!gameController) gameController = GetComponent<GameController>();
    if (gameController) gameController->UpdateSpawnButton();
}

// Reads gd unchecked; a caller must have made sure it is set.
int LevelGenerator::SlotCount(bool platform) const { return gd->Board().SlotsInPlay(platform); }

namespace {
// The game's one random source picks among the board's candidates.
int PickFromRandom(int count) { return Random::Instance->Range(0, count); }
} // namespace

void LevelGenerator::PlaceSlots() {
    PlaceSlotRow(gd->staticData.platformSlots, SlotCount(true), true);
    PlaceSlotRow(gd->staticData.mergeSlots, SlotCount(false), false);
}

// Builds the first `count` slots of a row, so `count` must not exceed the row's size. The row is
// taken by reference because each slot's new object is written back into the static data, where
// PlacementOf, SetLocked, the highlights and the placement hint look for it.
void LevelGenerator::PlaceSlotRow(std::vector<core::data::SlotData>& row, int count, bool platform) {
    const Template& source = platform ? PlatformSlot : MergeSlot;
    if (!source) {
        Log::Error("LevelGenerator: no slot template");
        return;
    }
    GameObject* parent = Slots.Get();
    if (!parent) parent = core::util::RequireNamed(scene(), "Slots");
    for (int i = 0; i < count; ++i) {
        core::data::SlotData& s = row[size_t(i)];
        GameObject& slot = scene().Instantiate(source, parent);
        // The balancing data is two-dimensional: its posY becomes the world's z, and the height
        // comes from the kind of slot, 0 for a platform and -9.2 for a merge slot.
        slot.transform().SetPosition({s.posX, platform ? 0.0f : MergeSlotHeight, s.posY});
        slot.transform().SetRotation(Quat(1, 0, 0, 0));
        // Ballistas are parented to this anchor, so turning it towards one common point sets the
        // facing of what stands on the platform.
        if (platform) {
            if (GameObject* anchor = core::util::Require(slot, "PlacementPosition"))
                anchor->transform().LookAt(PlatformLookAt);
        }
        for (const char* marker : {"Highlight", "Lock"})
            if (GameObject* t = core::util::Require(slot, marker))
                t->transform().SetLocalPosition({s.highlightPosX, MarkerHeight, s.highlightPosY});
        auto* controller = slot.GetComponent<SlotController>();
        if (!controller) controller = &slot.AddComponent<SlotController>();
        // The controller holds its own copy of the record, taken before `model` is set on the next
        // line. To get from a slot to its object, use the record in the static data.
        controller->StaticSlotData = s;
        s.model = &slot;
        // Must follow the assignment of `model`, because SetLocked does nothing for a slot without
        // an object.
        if (!gd->Board().IsUnlocked(s)) SetLocked(s, true);
    }
}

// A locked slot shows its lock and has its collider off, so physics queries do not find it.
// Unlocking reverses both.
void LevelGenerator::SetLocked(core::data::SlotData& slot, bool locked) {
    GameObject* object = slot.model.Get();
    if (!object) return;
    SetChildActive(*object, "Lock", locked);
    SetColliderEnabled(*object, !locked);
}

void LevelGenerator::PlaceWeapons() {
    // Copy: placing may not change the list, but a broken entry must not invalidate the walk.
    auto list = gd->Saved().WeaponList;
    for (auto& entry : list)
        if (entry) SpawnWeaponAt(entry, false, false);
}

// Null when there is no game data, the id is unknown, the slot has not been built or its anchor is
// missing. Callers treat all four alike, as a slot where nothing can be shown.
GameObject* LevelGenerator::PlacementOf(int slotId) {
    if (!gd) return nullptr;
    core::data::SlotData* slot = gd->GetSlotById(slotId);
    GameObject* object = slot ? slot->model.Get() : nullptr;
    if (!object) return nullptr;
    return core::util::Require(*object, "PlacementPosition");
}

// `Weapons` must not be empty, since the clamp needs an upper bound of at least 0; ShowWeapon
// checks this first. A type beyond the templates gets the last one: with 30 templates, type 34 is
// shown as template 29.
GameObject& LevelGenerator::InstantiateWeapon(int typeId, GameObject& parent) {
    const int index = std::clamp(typeId, 0, int(Weapons.size()) - 1);
    GameObject& weapon = scene().Instantiate(Weapons[size_t(index)], &parent);
    if (auto* model = weapon.GetComponentInChildren<WeaponAnimationController>(true))
        model->transform().SetLocalScale(Vec3(1.2f));
    return weapon;
}

// With `newWeapon` false, `typeId` is ignored and the entry already in the slot is shown. With it
// true, a new entry is created on the board. Templates and anchor are checked before Place, so
// that the board does not take on an entry that has nowhere to appear.
GameObject* LevelGenerator::SpawnWeaponAt(int slotId, int typeId, bool newWeapon, bool withCrate) {
    if (!gd) return nullptr;
    if (!newWeapon) return SpawnWeaponAt(gd->GetWeaponInSlot(slotId), false, withCrate);
    if (Weapons.empty() || !PlacementOf(slotId)) {
        Log::Warning("LevelGenerator: cannot place type " + std::to_string(typeId) + " on slot " +
                     std::to_string(slotId));
        return nullptr;
    }
    const core::board::PlaceResult placed = gd->Board().Place(slotId, typeId, withCrate);
    if (placed.refusal == core::board::Refusal::SlotTaken) {
        Log::Warning("LevelGenerator: slot " + std::to_string(slotId) + " is taken; nothing placed");
        return nullptr;
    }
    if (!placed.Ok()) {
        Log::Warning("LevelGenerator: cannot place type " + std::to_string(typeId) + " on slot " +
                     std::to_string(slotId));
        return nullptr;
    }
    return ShowWeapon(placed.placed, withCrate);
}

// With `newWeapon` true only the slot and type of `instance` are used: the other overload asks the
// board for a fresh entry. Otherwise this same entry is shown and gets its `model` set.
GameObject* LevelGenerator::SpawnWeaponAt(const std::shared_ptr<WeaponInstance>& instance, bool newWeapon,
                                          bool withCrate) {
    if (!gd || !instance) return nullptr;
    if (newWeapon) return SpawnWeaponAt(instance->slotId, instance->typeId, true, withCrate);
    return ShowWeapon(instance, withCrate);
}

// Makes the object, links it to the entry both ways (`model` here, UpdateData on the controller)
// and puts it on the slot's layer. `instance` must not be null; both callers ensure that.
GameObject* LevelGenerator::ShowWeapon(const std::shared_ptr<WeaponInstance>& instance, bool withCrate) {
    if (Weapons.empty()) return nullptr;
    GameObject* parent = PlacementOf(instance->slotId);
    const auto& weapons = gd->staticData.weapons;
    if (!parent || instance->typeId < 0 || instance->typeId >= int(weapons.size())) {
        // A saved entry whose slot or type this build does not have cannot be shown; it stays in the
        // list untouched rather than being lost.
        Log::Warning("LevelGenerator: cannot place type " + std::to_string(instance->typeId) + " on slot " +
                     std::to_string(instance->slotId));
        return nullptr;
    }
    GameObject& weapon = InstantiateWeapon(instance->typeId, *parent);
    // A saved crate comes back as the ballista it holds.
    if (!withCrate) gd->Board().OpenCrate(*instance);
    instance->model = &weapon;
    if (auto* controller = weapon.GetComponent<WeaponController>()) {
        // The bounds check above is against the static data, not the templates, which is what
        // makes this index valid.
        controller->UpdateData(instance, weapons[size_t(instance->typeId)]);
        controller->FixRootPosition();
    }
    weapon.name = "WeaponInSlot";
    weapon.SetLayer(parent->layer());
    // Only the height is reset, so the ballista stands level with its anchor while x and z stay as
    // they were after FixRootPosition.
    const Vec3 p = weapon.transform().localPosition();
    weapon.transform().SetLocalPosition({p.x, 0.0f, p.z});
    weapon.transform().SetLocalScale(Vec3(1.0f));
    gd->Save(core::data::SaveMoment::BoardChanged);
    StartRoutine(SpawnAnimation(&weapon));
    return &weapon;
}

// Grows the object from nothing to full size at 5 per second, about 0.2 seconds. The object is
// held by a reference and looked up again every frame, because a merge or a sale of the ballista
// may destroy it midway; the routine then just ends.
Routine LevelGenerator::SpawnAnimation(Ref<GameObject> object) {
    float scale = 0.0f;
    if (GameObject* o = object.Get()) o->transform().SetLocalScale(Vec3(0.0f));
    while (true) {
        GameObject* o = object.Get();
        if (!o) co_return;
        // Taken before the step, so the loop runs once more after reaching 1. At 0.1 seconds a
        // frame the scale goes 0.5, 1.0, and the third pass sets 1.0 again and ends.
        const bool done = scale >= 1.0f;
        scale = std::min(1.0f, scale + 5.0f * GameTime::Instance->deltaTime);
        o->transform().SetLocalScale(Vec3(scale));
        if (done) co_return;
        co_await NextFrame();
    }
}

// Returns -1 when no merge slot is free. The board chooses among its candidates with the random
// picker, so two calls in a row may give different slots; keep the result rather than asking
// again.
int LevelGenerator::FindEmptyMergeSlot() {
    if (!gd) gd = GameDataController::Instance;
    if (!gd) return -1;
    return gd->Board().FindFreeMergeSlot(PickFromRandom);
}

bool LevelGenerator::HasEmptyMergeSlot() {
    if (!gd) gd = GameDataController::Instance;
    return gd && gd->Board().HasFreeMergeSlot();
}

const core::data::SlotData* LevelGenerator::FindEmptyPlatformSlot() const {
    return gd ? gd->Board().FindFreePlatformSlot() : nullptr;
}

bool LevelGenerator::IsPlatformSlotAvailable(int id) const {
    const core::data::SlotData* s = gd ? gd->staticData.GetPlatformSlotDataById(id) : nullptr;
    return s && gd->Board().IsUnlocked(*s);
}

bool LevelGenerator::IsMergeSlotAvailable(int id) const {
    const core::data::SlotData* s = gd ? gd->staticData.GetMergeSlotDataById(id) : nullptr;
    return s && gd->Board().IsUnlocked(*s);
}

// Returns false only when no merge slot is free. `periodic` matters only together with
// `withCrate`, and `newWeapon` only without it.
bool LevelGenerator::SpawnWeapon(int typeId, bool newWeapon, bool withCrate, bool periodic) {
    const int slot = FindEmptyMergeSlot();
    if (slot == -1) return false;
    if (withCrate) {
        SpawnCrateAt(slot, typeId, periodic);
        PlaySound(SfxType::CrateSpawn, 0.2f, 1.0f);
    } else {
        SpawnWeaponAt(slot, typeId, newWeapon, false);
        // Every fourth type counts towards an achievement named after its 1-based level: type 4
        // gives "WeaponL5Count", type 8 "WeaponL9Count", and the last is type 48 with
        // "WeaponL49Count". PlacePurchase applies the same rule to purchases.
        if (typeId >= 4 && typeId <= 48 && typeId % 4 == 0)
            if (SocialManager* social = SocialManager::Instance)
                social->IncrementAchievement("WeaponL" + std::to_string(typeId + 1) + "Count", 1);
    }
    return true;
}

void LevelGenerator::SpawnCrateAt(int slotId, int typeId, bool periodic) {
    // Three rules in rising priority: a periodic drop may be upgraded by chance, a forced upgrade
    // always is, and the Placement2 tutorial step gets a plain crate whatever came before. The
    // forced flag is used up by the first crate that gets here; if no slot was free, it waits for
    // the next one.
    bool upgraded = periodic && Random::Instance->Value() < gd->staticData.miscData.crateUpgradeChance;
    if (forceUpgradeAtNextCrate) {
        forceUpgradeAtNextCrate = false;
        upgraded = true;
    }
    if (Tutorial() == TutorialState::Placement2) upgraded = false;
    GameObject* anchor = PlacementOf(slotId);
    const Template& source = upgraded ? UpgradedCrate : PlainCrate;
    // Checked before Place, so that the board does not record a crate that cannot be drawn.
    if (!anchor || !source) return;
    const core::board::PlaceResult placed = gd->Board().Place(slotId, typeId, true);
    if (!placed.Ok()) {
        Log::Warning("LevelGenerator: no crate on slot {}: {}", slotId, core::board::RefusalName(placed.refusal));
        return;
    }
    GameObject& crate = scene().Instantiate(source, anchor);
    crate.SetLayer(anchor->layer());
    if (auto* controller = crate.GetComponent<CrateController>()) {
        // The crate shares the board's entry, so whatever opens it works on the saved ballista
        // itself and not on a copy.
        controller->Instance = placed.placed;
        controller->IsUpgradedCrate = upgraded;
    }
    gd->Save(core::data::SaveMoment::BoardChanged);
}

int LevelGenerator::CrateLevelFor(int maxMergeLevel) { return core::board::Board::CrateLevelFor(maxMergeLevel); }

void LevelGenerator::SpawnCrate() {
    if (!gd) return;
    const int level = CrateLevelFor(gd->MaxMergeLevel());
    // Levels count from 1 and types from 0, so a level 8 crate holds type 7.
    SpawnWeapon(level - 1, true, true, true);
    UpdateSpawnButton();
}

// One crate for each full period spent away, as far as there is room. With a duration of 1000 and
// a period of 300 the ratio is 3.33, giving 3 crates; with two free merge slots only 2 of them are
// dropped.
void LevelGenerator::SpawnOfflineCrates() {
    if (int(Tutorial()) < int(TutorialState::MainTutorialFinished)) return;
    const float period = gd->staticData.miscData.offlineCrateSpawnPeriod;
    if (period <= 0.0f) return;
    const float ratio = gd->sessionData.modifiedOfflineDuration / period;
    // The ratio is capped before the conversion, because turning a float too large for an int into
    // one is undefined. A zero or negative duration gives no crates.
    int count = ratio > 0.0f ? int(std::min(std::floor(ratio), 1.0e6f)) : 0;
    // At most one per open free slot: a crate beyond that would find no room.
    count = std::min(count, int(gd->Board().FreeMergeSlots().size()));
    for (int i = 0; i < count; ++i) SpawnCrate();
}

// Waits first, so the first crate comes a full period after Start. The tutorial is checked after
// each wait, so drops begin at the next period once it is finished, without restarting the
// routine.
Routine LevelGenerator::CrateRoutine() {
    while (true) {
        co_await WaitSeconds(gd->staticData.miscData.crateSpawnPeriod);
        if (int(Tutorial()) >= int(TutorialState::MainTutorialFinished)) SpawnCrate();
    }
}

Routine LevelGenerator::GiftChestRoutine() {
    // Copied once, so later changes to the spawn times do not reach a routine already running.
    // CrateRoutine, by contrast, reads its period anew on every round.
    const core::data::MiscData misc = gd->staticData.miscData;
    while (true) {
        co_await WaitSeconds(Random::Instance->Range(misc.giftChestSpawnTimeMin, misc.giftChestSpawnTimeMax));
        SpawnGiftChest();
    }
}

void LevelGenerator::SpawnGiftChest() {
    if (!GiftChest || int(Tutorial()) < int(TutorialState::MainTutorialFinished)) return;
    scene().Instantiate(GiftChest, GiftChestParent.Get());
}

void LevelGenerator::ShowError(const std::string& term) {
    if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowErrorText(term);
}

void LevelGenerator::LogEvent(const std::string& name, const AnalyticsParameters& parameters) const {
    if (logEvent) logEvent(name, parameters);
}

// The cost is read once, so the amount checked, passed to the board and taken away is the same.
// Too little gold returns silently here; ExplainRefusedPurchase is what tells the player why.
void LevelGenerator::SpawnWeaponWithGold(int typeId, const std::string& source) {
    if (!gd) return;
    const double cost = gd->GetWeaponInstanceCost(typeId);
    const double gold = gd->PlayerGold();
    if (gold < cost) return;
    PlaySound(SfxType::Purchased, 0.2f, 1.0f);
    const core::board::BuyResult buy =
        gd->Board().Buy(typeId, core::board::PaidWith::Gold, cost, gold, Tutorial(), PickFromRandom);
    if (!buy.Ok()) {
        ShowError("ErrorNoSpace");
        return;
    }
    if (Tutorial() == TutorialState::PurchaseFromStore)
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowAndAdvanceTutorialScreen();
    // Placing comes before charging: if it fails, the player sees the error and keeps the gold,
    // and nothing is logged or counted.
    if (!PlacePurchase(buy)) {
        ShowError("ErrorNoSpace");
        return;
    }
    if (logWeaponPurchased) logWeaponPurchased(source, core::board::PaidWith::Gold, typeId + 1);
    gd->UpdateGold(-cost, GoldFlow::Ballistas);
    SaveSpawnedWeapon(typeId);
}

// Takes the slot the board picked in Buy, and creates the entry through SpawnWeaponAt. The
// achievement counts only after that has succeeded.
bool LevelGenerator::PlacePurchase(const core::board::BuyResult& buy) {
    if (!SpawnWeaponAt(buy.slotId, buy.typeId, true, false)) return false;
    const int typeId = buy.typeId;
    if (typeId >= 4 && typeId <= 48 && typeId % 4 == 0)
        if (SocialManager* social = SocialManager::Instance)
            social->IncrementAchievement("WeaponL" + std::to_string(typeId + 1) + "Count", 1);
    return true;
}

void LevelGenerator::ExplainRefusedPurchase(int typeId) {
    if (!gd) return;
    const bool hasFreeSlot = FindEmptyMergeSlot() != -1;
    // Only these two refusals have a text; for any other answer the player sees nothing.
    switch (gd->Board().WhyBuyRefused(hasFreeSlot, gd->GetWeaponInstanceCost(typeId), gd->PlayerGold())) {
    case core::board::Refusal::NoFreeSlot: ShowError("ErrorNoSpace"); break;
    case core::board::Refusal::NotEnoughGold: ShowError("ErrorNotEnoughGold"); break;
    default: break;
    }
}

void LevelGenerator::SpawnWeaponWithCrystal(int typeId) {
    if (!gd) return;
    const int price = gd->GetWeaponCrystalCost(typeId);
    const core::board::BuyResult buy = gd->Board().Buy(typeId, core::board::PaidWith::Crystal, price,
                                                       gd->PlayerCrystals(), Tutorial(), PickFromRandom);
    // Too few crystals opens the store on its crystal tab instead of showing an error. Every other
    // refusal ends in the "no space" message below, and crystals are taken only after the ballista
    // is placed.
    if (buy.refusal == core::board::Refusal::NotEnoughCrystal) {
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowCurrencyStoreScreenWithCrystalTab();
        return;
    }
    if (!buy.Ok() || !PlacePurchase(buy)) {
        ShowError("ErrorNoSpace");
        return;
    }
    if (logWeaponPurchased) logWeaponPurchased("", core::board::PaidWith::Crystal, typeId + 1);
    gd->UpdateCrystal(-price);
    SaveSpawnedWeapon(typeId);
}

// Costs nothing and skips SaveSpawnedWeapon, so unlike gold and crystal purchases it does not
// raise the type's boughtCount. A refusal is silent.
void LevelGenerator::SpawnWeaponWithAd(int typeId) {
    if (!gd) return;
    const core::board::BuyResult buy =
        gd->Board().Buy(typeId, core::board::PaidWith::Ad, 0, 0, Tutorial(), PickFromRandom);
    if (!buy.Ok() || !PlacePurchase(buy)) return;
    if (logWeaponPurchased) logWeaponPurchased("", core::board::PaidWith::Ad, typeId + 1);
    if (SocialManager* social = SocialManager::Instance) social->IncrementAchievement("AdWeapon", 1);
    gd->Save(core::data::SaveMoment::BoardChanged);
}

// The count goes up first, so that both the save and the button refresh happen with the new value
// in place.
void LevelGenerator::SaveSpawnedWeapon(int typeId) {
    if (auto store = gd->GetWeaponStoreInstanceByTypeId(typeId)) store->boughtCount += 1;
    gd->Save(core::data::SaveMoment::BoardChanged);
    UpdateSpawnButton();
}

// Unlocks the objects of the slots that open at the player's current level, so it has to run after
// the level has been raised. It saves only if at least one slot opens.
void LevelGenerator::UpdateSlots() {
    if (!gd) gd = GameDataController::Instance;
    if (!gd) return;
    const std::vector<int> opening = gd->Board().SlotsOpeningAt(gd->PlayerLevel());
    for (int id : opening)
        if (core::data::SlotData* s = gd->GetSlotById(id)) SetLocked(*s, false);
    if (!opening.empty()) gd->Save(core::data::SaveMoment::BoardChanged);
}

// A display copy with no ties to the board: colliders, weapon controller and level text are
// removed, so it cannot be hit, dragged by its collider or updated as a ballista. The scene holds
// it under `parent`; null means there are no templates.
GameObject* LevelGenerator::CreateWeaponVisual(int typeId, const Vec3& position, GameObject& parent) {
    if (Weapons.empty()) return nullptr;
    const int index = std::clamp(typeId, 0, int(Weapons.size()) - 1);
    GameObject& copy = scene().Instantiate(Weapons[size_t(index)], &parent);
    for (auto* collider : copy.GetComponentsInChildren<Collider>(true)) scene().Destroy(*collider);
    if (auto* controller = copy.GetComponent<WeaponController>()) scene().Destroy(*controller);
    if (GameObject* text = core::util::Require(copy, "WeaponTextContainer")) scene().Destroy(*text);
    copy.transform().SetLocalScale(copy.transform().localScale() * 100.0f);
    copy.transform().SetLocalEulerAngles({-30.0f, -45.0f, 30.0f});
    copy.transform().SetLocalPosition(position);
    // A copy drawn over the interface: on its layer, with its own materials, in the queue just above
    // the transparent ones.
    copy.ForEachInHierarchy([](GameObject& part) { part.SetLayer(engine::ui::UiLayer); });
    for (auto* renderer : copy.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!renderer->material) continue;
        // Templates may share a material, so the queue is changed on a private copy; otherwise
        // ballistas on the battlefield would change their drawing order too.
        renderer->material = std::make_shared<Material>(*renderer->material);
        renderer->material->renderQueue = Material::QueueTransparent + 1;
    }
    return &copy;
}

// Creates the merged ballista as a new entry, so the slot must already be free on the board: Place
// refuses a taken one and the result is null. Both hint countdowns restart, as the player is
// evidently not idle.
GameObject* LevelGenerator::MergeWeapons(int slotId, int typeId) {
    ResetAvailableMergeCountdown();
    ResetWeaponPlacementCountdown();
    if (SocialManager* social = SocialManager::Instance) social->IncrementAchievement("MergeWeapons", 1);
    return SpawnWeaponAt(slotId, typeId, true, false);
}

// Switches every built slot, so locked ones are turned off as well as unlocked ones on. Occupied
// slots light up too, since only the lock is asked about.
void LevelGenerator::HighlightAvailableSlots() {
    if (!gd) return;
    for (auto* row : {&gd->staticData.platformSlots, &gd->staticData.mergeSlots})
        for (auto& s : *row)
            if (GameObject* o = s.model.Get()) SetChildActive(*o, "Highlight", gd->Board().IsUnlocked(s));
}

void LevelGenerator::ClearSlotHighlights() {
    if (!gd) return;
    for (auto* row : {&gd->staticData.platformSlots, &gd->staticData.mergeSlots})
        for (auto& s : *row)
            if (GameObject* o = s.model.Get()) SetChildActive(*o, "Highlight", false);
}

// The countdowns run only while the pointing hand is inactive, so the time a hint is on screen
// does not count towards the next one.
void LevelGenerator::Update() {
    if (!gd) return;
    const float dt = GameTime::Instance->deltaTime;
    PointingHandPort* hand = FindPointingHand();
    if (hand && hand->CurrentHandState() == HandState::Inactive) {
        CheckMergeHint(dt);
        CheckPlacementHint(dt);
    }
    CheckTestKeys();
}

// Once the countdown has run out it stays there until a hint is shown or it is reset, so the list
// is searched every frame and the hint comes as soon as a pair exists.
void LevelGenerator::CheckMergeHint(float dt) {
    availableMergeCountdown -= dt;
    if (availableMergeCountdown > 0.0f) return;
    const auto& list = gd->Saved().WeaponList;
    const WeaponInstance* bestA = nullptr;
    const WeaponInstance* bestB = nullptr;
    for (const auto& a : list) {
        if (!a || !a->model.Get() || !a->isCrateOpened) continue;
        for (const auto& b : list) {
            if (!b || !b->model.Get() || !b->isCrateOpened) continue;
            if (a->slotId == b->slotId || a->typeId != b->typeId) continue;
            // Two ballistas that both stand on platforms are not suggested as a pair.
            if (a->IsOnPlatform() && b->IsOnPlatform()) continue;
            // The strict comparison keeps the first pair found of the highest type: among types 3,
            // 5, 3, 5 the hint goes to the two 5s.
            if (!bestA || a->typeId > bestA->typeId) {
                bestA = a.get();
                bestB = b.get();
            }
        }
    }
    // A merge yields the next type, so the last one has nothing to become: with 50 types, a pair
    // of type 49 gives 50 >= 50 and no hint.
    if (!bestA || bestA->typeId + 1 >= int(gd->staticData.weapons.size())) return;
    // At most one of the two is on a platform, and that one is always the source, so the hand
    // never drags onto a platform here.
    const WeaponInstance* source = bestB->IsOnPlatform() ? bestB : bestA;
    const WeaponInstance* destination = bestB->IsOnPlatform() ? bestA : bestB;
    PointingHandPort* hand = FindPointingHand();
    if (!hand) return;
    const Vec2 from = hand->GetTargetViewportPosition(*source->model.Get());
    const Vec2 to = hand->GetTargetViewportPosition(*destination->model.Get());
    hand->ShowHandAndMove(from, to - from, HandState::MergeWeapons);
    availableMergeCountdown = HintDelay;
}

// Suggests moving the strongest opened ballista onto a free platform. If the strongest already
// stands on one there is no hint, even if weaker ones wait in the courtyard; on a tie the first in
// the list decides.
void LevelGenerator::CheckPlacementHint(float dt) {
    weaponPlacementCountdown -= dt;
    if (weaponPlacementCountdown > 0.0f) return;
    const WeaponInstance* strongest = nullptr;
    for (const auto& w : gd->Saved().WeaponList)
        if (w && w->model.Get() && w->isCrateOpened && (!strongest || w->typeId > strongest->typeId))
            strongest = w.get();
    const core::data::SlotData* free = FindEmptyPlatformSlot();
    if (!strongest || strongest->IsOnPlatform() || !free || !free->model.Get()) return;
    PointingHandPort* hand = FindPointingHand();
    if (!hand) return;
    const Vec2 from = hand->GetTargetViewportPosition(*strongest->model.Get());
    const Vec2 to = hand->GetTargetViewportPosition(*free->model.Get());
    hand->ShowHandAndMove(from, to - from, HandState::PlaceWeaponToPlatform);
    weaponPlacementCountdown = HintDelay;
}

void LevelGenerator::CheckTestKeys() {
    const Input* input = Input::Instance;
    if (!input) return;
    // The held key picks the tens and the keypad the units: 1 gives unit 0, 2 to 9 give 1 to 8,
    // and 0 gives 9. Left Control with Keypad3 makes type 10 + 1 + 1 = 12. Keypad1 alone delivers
    // its type in a crate.
    int base = 0;
    if (input->GetKey(KeyCode::LeftControl)) base = 10;
    else if (input->GetKey(KeyCode::RightControl)) base = 20;
    else if (input->GetKey(KeyCode::LeftAlt)) base = 30;
    else if (input->GetKey(KeyCode::Space)) base = 40;
    if (input->GetKeyDown(KeyCode::F)) SpawnCrate();
    if (input->GetKeyDown(KeyCode::G)) {
        forceUpgradeAtNextCrate = true;
        SpawnCrate();
    }
    if (input->GetKeyDown(KeyCode::Keypad1)) SpawnWeapon(base, true, true, false);
    static constexpr KeyCode Keypad[] = {KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4, KeyCode::Keypad5,
                                         KeyCode::Keypad6, KeyCode::Keypad7, KeyCode::Keypad8, KeyCode::Keypad9};
    for (int i = 0; i < 8; ++i)
        if (input->GetKeyDown(Keypad[i])) SpawnWeapon(base + 1 + i, true, false, false);
    if (input->GetKeyDown(KeyCode::Keypad0)) SpawnWeapon(base + 9, true, false, false);
}

} // namespace orrivex::battle
