/*
 * Drives the sweep by writing a rising value into the button's own material. Awake has to create
 * that material before OnEnable starts the routine, which uses it unchecked.
 */
#include "screens/progress/LevelUpButtonController.h"

#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace orrivex::screens {

using namespace engine;

void LevelUpButtonController::Awake() {
    // A copy of its own, so that the sweep does not move on other users of the material.
    if (ShineMaterial) ownMaterial_ = std::make_shared<ui::Material>(*ShineMaterial);
    else ownMaterial_ = ui::Material::Create("Shine");
    if (auto* image = GetComponent<ui::Image>()) image->material = ownMaterial_;
}

void LevelUpButtonController::OnEnable() {
    Log::Info("OnLevelupButtonEnable");
    // Ends the routine of an earlier showing, since two loops would write competing positions to
    // the same material.
    if (shineRoutine) StopRoutine(shineRoutine);
    shineRoutine = StartRoutine(ShineRoutine());
}

float LevelUpButtonController::ShineValue() const {
    return ownMaterial_ ? ownMaterial_->GetFloat(ShineLocation) : 0.0f;
}

Routine LevelUpButtonController::ShineRoutine() {
    while (true) {
        float s = 0.0f;
        co_await WaitSeconds{1.5f};
        // The value rises by one per second; during the pause the material keeps the last value
        // written, just under 1.
        while (s < 1.0f) {
            ownMaterial_->SetFloat(ShineLocation, s);
            s += GameTime::Instance->deltaTime;
            co_await NextFrame();
        }
    }
}

} // namespace orrivex::screens
