/*
 * Runs the opening and closing animations of a modal screen and dims the blocker behind it.
 * Enabling the screen finds the blocker and starts the opening, which keeps the manager's
 * ScreenClosable false until it ends. Closing passes from the close button or the back key to
 * HideScreen, whose routine shrinks and fades the screen, then lets the manager deactivate it.
 */
#include "screens/base/BaseScreenController.h"
#include "core/util/SceneLookup.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Transform.h"
#include "screens/base/ScreenManager.h"

#include <algorithm>

namespace orrivex::screens {

using namespace engine;

void BaseScreenController::OnEnable() {
    canvasGroup = GetComponent<ui::CanvasGroup>();
    bg = nullptr;
    // The blocker hangs below the manager's parent, two levels up from here. With either level
    // missing bg stays null and the dimming is skipped.
    if (Transform* manager = transform().parent()) {
        if (Transform* root = manager->parent()) {
            bg = core::util::RequireComponent<ui::Image>(root->gameObject(), "Blocker");
        }
    }
    StartRoutine(ShowAnimationRoutine());
}

void BaseScreenController::HideScreen() { StartRoutine(HideAnimationRoutine()); }

void BaseScreenController::OnCloseButtonClicked() {
    ScreenManager* manager = ScreenManager::Instance;
    if (manager && !manager->ScreenClosable) return;
    HideScreen();
    if (manager && manager->hooks.logEvent) manager->hooks.logEvent("screenClosed", {{"closedFrom", "button"}});
}

void BaseScreenController::SetBlockerAlpha(float alpha) {
    if (ui::Image* image = bg.Get()) image->color.a = alpha;
}

void BaseScreenController::SetScale(float v) { transform().SetLocalScale(Vec3(v)); }

void BaseScreenController::SetOpacity(float v) {
    if (ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = v;
}

Routine BaseScreenController::ShowAnimationRoutine() {
    if (ScreenManager::Instance) ScreenManager::Instance->ScreenClosable = false;
    float v = 0.05f;
    SetScale(v);
    SetBlockerAlpha(v);
    SetOpacity(v);
    while (v < 1.0f) {
        v = std::min(v + 5.0f * GameTime::Instance->deltaTime, 1.0f);
        SetScale(v);
        SetBlockerAlpha(v * BgAlphaCoef());
        SetOpacity(v);
        co_await NextFrame();
    }
    // Scale and opacity are complete at 1; the blocker alone darkens on. With a coefficient of 0.4
    // it goes from 0.4 to 0.8 in another 0.2 s.
    while (v < 2.0f) {
        v = std::min(v + 5.0f * GameTime::Instance->deltaTime, 2.0f);
        SetBlockerAlpha(v * BgAlphaCoef());
        co_await NextFrame();
    }
    if (ScreenManager::Instance) ScreenManager::Instance->ScreenClosable = true;
}

Routine BaseScreenController::HideAnimationRoutine() {
    float v = 1.0f;
    while (true) {
        const float d = 10.0f * GameTime::Instance->deltaTime;
        v = std::max(v - d, 0.0f);
        SetScale(v);
        // Doubled because the opening ended at v = 2, so the fade starts from about the same
        // darkness.
        SetBlockerAlpha(v * BgAlphaCoef() * 2.0f);
        SetOpacity(v - 2.0f * d);
        co_await NextFrame();
        if (v <= 0.0f) break;
    }
    // Deactivates this screen too, which ends this routine.
    if (ScreenManager::Instance) ScreenManager::Instance->HideAllScreens();
    co_await NextFrame();
}

} // namespace orrivex::screens
