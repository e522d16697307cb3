/*
 * Runs one store row as a small state machine around costType. Filling the row picks the type from
 * its level and the best merge; UpdateCost then shows the matching button and price, and runs
 * again on currency events. Update moves the row between the free offer and gold. A claimed free
 * weapon is only flagged on the click and is delivered by the next Update.
 */
#include "screens/progress/WeaponStoreItemController.h"

#include "core/data/GameDataController.h"
#include "core/rules/CorePorts.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/PortLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "screens/base/ErrorTextController.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/progress/WeaponShopPort.h"

namespace orrivex::screens {

using core::AdAvailabilityPort;
using core::GameDataController;
using core::NumericalFormatter;

using namespace engine;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool AdAvailable() {
    auto* ads = core::util::FindPortInScene<AdAvailabilityPort>();
    return ads && ads->IsAdAvailable();
}

} // namespace

// Cooling down means the saved time is still ahead of the clock. Without data or a clock it
// reports false.
bool WeaponStoreItemController::FreeOfferCoolingDown() const {
    return gd && WallClock::Instance && gd->BuyWeaponWithAdTime() > WallClock::Instance->FileTimeUtcNow();
}

void WeaponStoreItemController::UpdateWithData(const core::data::WeaponData& weaponData) {
    data = weaponData;
    gd = GameDataController::Instance;
    if (!gd) return;
    const int level = weaponData.level;
    // With a best merge of 10, levels up to 6 cost gold, 7 is the free offer, 8 and 9 cost
    // crystals, and 10 upwards are locked.
    costType = StoreCostTypeFor(level, gd->MaxMergeLevel(), FreeOfferCoolingDown());

    const bool locked = costType == StoreCostType::Locked;
    if (ui::Image* visual = WeaponVisual.Get()) {
        visual->sprite = ScreenSprite("WeaponIcon" + std::to_string(level));
        visual->material = locked ? LockedMaterial : nullptr;
    }
    Show(LockedMark, locked);
    if (ui::Label* dps = DpsText.Get()) {
        // Dividing makes rateOfFire the seconds between shots, not shots per second: damage 30
        // with a value of 2 shows 15.
        const double perSecond = gd->GetWeaponDamage(weaponData.typeId) / double(weaponData.rateOfFire);
        dps->text = NumericalFormatter::Format(perSecond);
    }
    if (ui::Label* name = NameText.Get()) SetTermParameter(*name, "Num", level);
    UpdateCost();
}

// Draws the current costType without recomputing it, so whoever changes costType must call this
// afterwards. Locked matches none of the three flags, which hides every buying container.
void WeaponStoreItemController::UpdateCost() {
    if (!data || !gd) return;
    const int type = data->typeId;
    const double price = gd->GetWeaponInstanceCost(type);
    if (ui::Label* cost = CostText.Get()) cost->text = NumericalFormatter::Format(price);

    const bool gold = costType == StoreCostType::Gold || costType == StoreCostType::AdTurnedGold;
    const bool crystal = costType == StoreCostType::Crystal;
    const bool free = costType == StoreCostType::Ad;
    Show(PurchaseButtonContainer, gold);
    Show(CrystalButtonContainer, crystal);
    Show(FreeOfferContainer, free);
    if (gold) {
        // Gold exactly equal to the price is enough.
        if (GameButton* button = PurchaseButton.Get()) button->SetInteractable(gd->PlayerGold() >= price);
        if (ui::Image* icon = CostIcon.Get()) icon->sprite = ScreenSprite("Gold0");
    } else if (crystal) {
        if (GameObject* container = CrystalButtonContainer.Get())
            if (auto* label = container->GetComponentInChildren<ui::Label>(true))
                label->text = std::to_string(gd->GetWeaponCrystalCost(type));
        if (ui::Image* icon = CostIcon.Get()) icon->sprite = ScreenSprite("Crystal0");
    }
}

void WeaponStoreItemController::OnPurchaseWeaponClicked() {
    if (!data) return;
    auto* shop = core::util::FindPortOnTagged<WeaponShopPort>("GameController");
    if (!shop) {
        Log::Warning("WeaponStoreItemController: no level generator to buy from");
        return;
    }
    switch (costType) {
    case StoreCostType::Gold:
    case StoreCostType::AdTurnedGold: shop->SpawnWeaponWithGold(data->typeId, "storeScreen"); break;
    case StoreCostType::Crystal: shop->SpawnWeaponWithCrystal(data->typeId); break;
    // Locked rows cannot be bought, and the free offer has its own click handler.
    default: return;
    }
    UpdateCost();
}

void WeaponStoreItemController::OnClaimFreeWeaponClicked() {
    // The flag also blocks a second press before the pending delivery has run, so one offer gives
    // one weapon.
    if (!data || costType != StoreCostType::Ad || willSpawnNextFrame) return;
    auto* shop = core::util::FindPortOnTagged<WeaponShopPort>("GameController");
    if (!shop || shop->FindEmptyMergeSlot() < 0) {
        if (ErrorTextController* errors = ErrorTextController::Instance) errors->ShowError(Translate("ErrorNoSpace"));
        return;
    }
    LogScreenEvent("freeWeaponVipRewarded");
    willSpawnNextFrame = true;
}

void WeaponStoreItemController::DeliverFreeWeapon() {
    // Cleared before the early return, so a delivery that cannot go ahead is not tried again every
    // frame.
    willSpawnNextFrame = false;
    if (!data || !gd) return;
    if (auto* shop = core::util::FindPortOnTagged<WeaponShopPort>("GameController"))
        shop->SpawnWeaponWithAd(data->typeId);
    gd->StartFreeWeaponCooldown();
    costType = StoreCostType::AdTurnedGold;
    UpdateCost();
}

void WeaponStoreItemController::OnEnable() {
    // Works the cost type out afresh, since the best merge or the cooldown may have changed while
    // the row was disabled.
    if (data) UpdateWithData(*data);
    // Disabling does not unsubscribe, so without this guard each new enabling would add another
    // pair of listeners.
    if (subscribed_) return;
    subscribed_ = true;
    core::util::EventManager::AddListener(core::util::EventName::GoldChanged, listeners_, [this] { UpdateCost(); });
    core::util::EventManager::AddListener(core::util::EventName::CrystalChanged, listeners_, [this] { UpdateCost(); });
}

void WeaponStoreItemController::Update() {
    if (willSpawnNextFrame) DeliverFreeWeapon();
    if (!gd) return;
    // The order of the two checks matters: when the cooldown has ended but no ad is available, the
    // first sets the free offer and the second turns it back within the same frame, so the row
    // stays on gold.
    if (costType == StoreCostType::AdTurnedGold && IsBeforeNow(gd->BuyWeaponWithAdTime())) {
        costType = StoreCostType::Ad;
        UpdateCost();
    }
    if (costType == StoreCostType::Ad && !AdAvailable()) {
        costType = StoreCostType::AdTurnedGold;
        UpdateCost();
    }
}

// The listeners capture this, so they must be gone before the row is.
void WeaponStoreItemController::OnDestroy() {
    core::util::EventManager::RemoveListener(core::util::EventName::GoldChanged, listeners_);
    core::util::EventManager::RemoveListener(core::util::EventName::CrystalChanged, listeners_);
}

} // namespace orrivex::screens
