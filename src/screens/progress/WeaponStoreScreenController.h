// The weapon store: one row per ballista level of the balancing document, made once when the game
// starts and kept for the scene's life. Opening it during the tutorial's store step moves the
// tutorial on to buying from the store.
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class WeaponStoreScreenController : public BaseScreenController {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Template itemTemplate;
    // The first level's row, which the tutorial points at.
    engine::Ref<engine::GameObject> FirstItemForTutorial;

    void UpdateWithWeaponStoreItems();
    void OnEnable() override;

private:
    engine::Routine CheckTutorialRoutine();
};

} // namespace orrivex::screens
