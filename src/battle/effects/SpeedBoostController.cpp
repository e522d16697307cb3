/*
 * Shows the boost panel once the saved tutorial state allows it. Update makes the checks each
 * frame and starts SlideInRoutine while the panel is still inactive. The sliding_ flag bridges the
 * frame between that start and the panel's activation, so a second routine is not started
 * meanwhile.
 */
#include "battle/effects/SpeedBoostController.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::battle {

using core::GameDataController;

using namespace engine;

void SpeedBoostController::OnEnable() {
    gd = GameDataController::Instance;
    sliding_ = false;
}

void SpeedBoostController::Update() {
    const bool tutorialOver = gd && int(gd->Saved().persistentPlayerData.tutorialState) >=
                                        int(core::data::TutorialState::MainTutorialFinished);
    if (GameObject* button = SpeedBoostButton.Get()) button->SetActive(false);
    GameObject* panel = SpeedBoostDurationPanel.Get();
    if (!tutorialOver) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (panel && !panel->activeSelf() && !sliding_) {
        sliding_ = true;
        StartRoutine(SlideInRoutine(*panel));
    }
    if (ui::Label* text = RemainingDurationText.Get()) text->text = "∞";
}

Routine SpeedBoostController::SlideInRoutine(GameObject& panelObject) {
    Ref<GameObject> panel = panelObject;
    auto* rect = ui::RectTransform::Of(panelObject);
    if (!rect) co_return;
    Ref<ui::RectTransform> r = rect;
    const float y = rect->anchoredPosition().y;
    float x = -270.0f;
    // Placed off to the left one frame before activation, so the panel does not flash at its
    // resting place.
    rect->SetAnchoredPosition({x, y});
    co_await NextFrame();
    if (!panel.Get() || !r.Get()) co_return;
    panel->SetActive(true);
    sliding_ = false;
    while (true) {
        // Going from -270 to -30 at 600 units a second takes 0.4 seconds; after that the loop goes
        // on writing -30.
        x = std::min(x + 600.0f * GameTime::Instance->deltaTime, -30.0f);
        if (ui::RectTransform* rr = r.Get()) rr->SetAnchoredPosition({x, y});
        co_await NextFrame();
    }
}

} // namespace orrivex::battle
