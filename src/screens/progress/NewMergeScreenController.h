// Celebrates the first merge of the run that reaches a new ballista level: two models of the level
// below merge, the new one pops out and turns, with its name and damage per second. Closing it during
// the tutorial's merge step hands over to the tutorial; reaching levels 8 and 13 in a game not rated
// yet asks for a rating a little later.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class NewMergeScreenController : public BaseScreenController {
public:
    static constexpr engine::Vec3 ModelPosition{0.0f, 350.0f, 900.0f};

    engine::Ref<engine::GameObject> Weapon1;
    engine::Ref<engine::GameObject> Weapon2;
    engine::Ref<engine::GameObject> NewWeapon;
    engine::Ref<engine::GameObject> NameBg;
    engine::Ref<engine::ui::Label> NameText;
    engine::Ref<engine::ui::Label> DpsText;
    engine::RoutineHandle mergeAnimRoutine;

    void OnEnable() override;
    void HideScreen() override;

private:
    engine::Routine MergeAnimRoutine();
    void DestroyModels();
    engine::GameObject* CreateModel(int typeId);

    int maxMergeLevel_ = 0;
};

} // namespace orrivex::screens
