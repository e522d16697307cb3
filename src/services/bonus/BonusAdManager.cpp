/*
 * Drives the bonus panel with coroutines. The start-up routine listens for bosses, gathers and
 * hides the buttons, waits out the tutorial and the initial delay, then starts the offer loop; a
 * boss can restart that loop. Each round picks a button, lets a separate routine slide it in,
 * waits until it is inactive again and then waits the group's interval. Update works apart from
 * all this, lowering the boost timer that a pressed button wrote into the session data.
 */
#include "services/bonus/BonusAdManager.h"

#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "core/data/TutorialState.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/SceneLookup.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace orrivex::services {

using core::GameDataController;

using namespace engine;

float BonusAdManager::IntervalForGroup(int group) {
    if (group == 1) return 30.0f;
    if (group == 2) return 45.0f;
    return 90.0f;
}

void BonusAdManager::Start() { StartRoutine(StartUpRoutine()); }

void BonusAdManager::OnDestroy() {
    core::util::EventManager::RemoveListener(core::util::EventName::BossSpawned, listeners_);
}

Routine BonusAdManager::StartUpRoutine() {
    core::util::EventManager::AddListener(core::util::EventName::BossSpawned, listeners_, [this] { OnBossSpawned(); });
    if (GameObject* root = core::util::Require(gameObject(), "AnimRoot"))
        animRoot = engine::ui::RectTransform::Of(*root);

    bonusAdButtons.clear();
    for (engine::ui::Button* button : gameObject().GetComponentsInChildren<engine::ui::Button>(false)) {
        button->gameObject().SetActive(false);
        bonusAdButtons.emplace_back(&button->gameObject());
    }
    // The boss listener is registered before the buttons are gathered, so this flag makes
    // OnBossSpawned ignore events until the list is ready.
    buttonsCollected_ = true;

    co_await WaitUntil{[] {
        const GameDataController* gd = GameDataController::Instance;
        // Missing game data counts as not ready, so the wait simply goes on until it exists.
        return gd && gd->CurrentTutorialStep() > core::data::TutorialState::TapExplanation;
    }};
    co_await WaitSeconds{InitialDelay};
    StartOfferRoutine();
}

void BonusAdManager::OnBossSpawned() {
    if (!buttonsCollected_) return;
    const int group = hooks.adBonusOnBossGroup ? hooks.adBonusOnBossGroup() : 0;
    if (group == 0) return;
    // A button already on screen stays and hides itself when its time is up.
    StartOfferRoutine();
}

void BonusAdManager::StartOfferRoutine() {
    // Stopping the old loop first keeps a single one running; two would each offer buttons and
    // share the same panel position.
    if (showAdBonusRoutine) StopRoutine(showAdBonusRoutine);
    showAdBonusRoutine = StartRoutine(OfferRoutine());
}

Routine BonusAdManager::OfferRoutine() {
    for (;;) {
        // Buttons destroyed since the last round are dropped first, so the index below refers to
        // live objects and an empty list ends the loop.
        std::erase_if(bonusAdButtons, [](const Ref<GameObject>& b) { return !b.Get(); });
        if (bonusAdButtons.empty()) {
            Log::Warning("BonusAdManager: the bonus panel has no buttons to offer");
            co_return;
        }
        const int count = int(bonusAdButtons.size());
        const int index = Random::Instance ? std::clamp(Random::Instance->Range(0, count), 0, count - 1) : 0;
        Ref<GameObject> button = bonusAdButtons[size_t(index)];

        // A slide still running from an offer that a boss cut short would fight this one over the panel.
        if (slideRoutine_) StopRoutine(slideRoutine_);
        slideRoutine_ = StartRoutine(SlideInRoutine(button));
        // SlideInRoutine activates the button a frame after it starts. Checking at once would find
        // it still inactive and end the offer before it was seen.
        co_await WaitFrames{2};
        co_await WaitWhile{[button] {
            GameObject* b = button.Get();
            return b && b->activeSelf();
        }};
        // The group is asked for after each offer, so a changed group takes effect with the next
        // wait.
        const int group = hooks.adBonusIntervalGroup ? hooks.adBonusIntervalGroup() : 0;
        co_await WaitSeconds{IntervalForGroup(group)};
    }
}

void BonusAdManager::SetAnimRootX(float x) {
    if (engine::ui::RectTransform* root = animRoot.Get()) {
        Vec2 at = root->anchoredPosition();
        at.x = x;
        root->SetAnchoredPosition(at);
    }
}

Routine BonusAdManager::SlideInRoutine(Ref<GameObject> button) {
    // The panel goes to its starting x a frame before the button is activated, so the button does
    // not flash at the rest position.
    SetAnimRootX(SlideInX);
    co_await NextFrame();
    if (GameObject* b = button.Get()) b->SetActive(true);
    float x = SlideInX;
    for (;;) {
        // The way from 270 to -30 is 300 units, half a second at 600 per second; max stops the
        // panel exactly at RestX.
        x = std::max(x - SlideSpeed * GameTime::Instance->deltaTime, RestX);
        SetAnimRootX(x);
        if (x <= RestX) co_return;
        co_await NextFrame();
    }
}

void BonusAdManager::Update() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    float& timer = gd->sessionData.currentBonusAdEffectTimer;
    const float left = timer - GameTime::Instance->deltaTime;
    timer = left > 0.0f ? left : 0.0f;
}

} // namespace orrivex::services
