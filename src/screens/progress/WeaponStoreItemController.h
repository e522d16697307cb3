// One row of the weapon store: a ballista level with its picture, name, damage per second and the way
// it can be bought now (gold, crystals, free once per cooldown, or locked). The row follows the
// player's gold and crystals while it lives, and switches between the free offer and gold as the
// cooldown runs out or the rewarded video comes and goes.
#pragma once

#include "core/data/WeaponData.h"
#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Material.h"
#include "screens/base/GameButton.h"
#include "screens/progress/StoreCostType.h"

#include <memory>
#include <optional>

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::screens {

using core::GameDataController;

class WeaponStoreItemController : public engine::Component {
public:
    std::optional<core::data::WeaponData> data;
    StoreCostType costType = StoreCostType::Locked;
    GameDataController* gd = nullptr;

    engine::Ref<engine::ui::Image> WeaponVisual;
    std::shared_ptr<engine::ui::Material> LockedMaterial;
    engine::Ref<engine::GameObject> LockedMark;
    engine::Ref<engine::ui::Label> NameText;
    engine::Ref<engine::ui::Label> DpsText;
    engine::Ref<engine::ui::Label> CostText;
    engine::Ref<engine::ui::Image> CostIcon;
    engine::Ref<engine::GameObject> PurchaseButtonContainer;
    engine::Ref<GameButton> PurchaseButton;
    engine::Ref<engine::GameObject> CrystalButtonContainer;
    engine::Ref<engine::GameObject> FreeOfferContainer;
    bool willSpawnNextFrame = false;

    void UpdateWithData(const core::data::WeaponData& weaponData);
    void UpdateCost();
    // The gold and crystal buttons.
    void OnPurchaseWeaponClicked();
    // The free offer's claim button.
    void OnClaimFreeWeaponClicked();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool FreeOfferCoolingDown() const;
    void DeliverFreeWeapon();

    core::util::ListenerOwner listeners_;
    bool subscribed_ = false;
};

} // namespace orrivex::screens
