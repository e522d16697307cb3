// The currency store: two tabs, gold and crystals, each listing its packs from the balancing document.
// The lists are made afresh each time the screen opens, so the prices follow the store's answers.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/TabButton.h"

namespace orrivex::services {

class CurrencyStoreScreenController : public screens::BaseScreenController {
public:
    engine::Ref<screens::TabButton> GoldButton;
    engine::Ref<screens::TabButton> CrystalButton;
    engine::Ref<engine::GameObject> GoldPanel;
    engine::Ref<engine::GameObject> CrystalPanel;
    engine::Ref<engine::GameObject> GoldPanelContainer;
    engine::Ref<engine::GameObject> CrystalPanelContainer;
    // One pack, carrying a CurrencyStoreItemController.
    engine::Template itemTemplate;

    void OnEnable() override;

    void UpdateWithStoreItems();
    void ActivateGoldPanel();
    void ActivateCrystalPanel();
    void OnGoldToggleChanged(bool on);
    void OnCrystalToggleChanged(bool on);
};

} // namespace orrivex::services
