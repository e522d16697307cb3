/*
 * Decides which modal screen is active and when the next queued one may appear. Requests pile up
 * in screenStack; Update handles the back key, then the lost tutorial overlay, and then shows the
 * newest request if no ordinary screen is current. ShowScreenInternal and HideAllScreens switch
 * the child objects and the blocker and keep currentScreen in step with them. A separate routine
 * polls the session for the rate prompt.
 */
#include "screens/base/ScreenManager.h"

#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "core/data/TutorialState.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Transform.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

ScreenManager::ScreenManager() { Instance = this; }

ScreenManager::~ScreenManager() {
    if (Instance == this) Instance = nullptr;
}

void ScreenManager::Start() {
    if (hooks.onStart) hooks.onStart();
    StartRoutine(CheckRateScreenRoutine());
}

void ScreenManager::OnSpawnWeaponButtonClicked() {
    if (hooks.spawnWeapon) hooks.spawnWeapon();
}

Routine ScreenManager::CheckRateScreenRoutine() {
    while (true) {
        co_await WaitSeconds{1.0f};
        auto* gd = GameDataController::Instance;
        if (!gd || !gd->sessionData.showRateScreen) continue;
        // Cleared before the delay, so a request raised during those 8 seconds is kept and picked
        // up on a later pass.
        gd->sessionData.showRateScreen = false;
        co_await WaitSeconds{RateScreenDelay};
        if (hooks.queueRateScreen) hooks.queueRateScreen();
    }
}

// Hiding comes first because it clears currentScreen and switches the blocker off; the other way
// round it would undo what is set here. Activating the screen starts its opening animation.
void ScreenManager::ShowScreenInternal(BaseScreenController& screen) {
    HideAllScreens();
    currentScreen = &screen;
    if (GameObject* blocker = Blocker.Get()) blocker->SetActive(true);
    screen.gameObject().SetActive(true);
}

void ScreenManager::HideAllScreens() {
    currentScreen = nullptr;
    if (GameObject* blocker = Blocker.Get()) blocker->SetActive(false);
    // While the tutorial points at the store button its overlay stays open under the store.
    auto* gd = GameDataController::Instance;
    const bool keepTutorial = gd && gd->CurrentTutorialStep() == core::data::TutorialState::StoreButton;
    // A copy: deactivating a screen may let it change the hierarchy.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) {
        if (keepTutorial) {
            auto* screen = child->gameObject().GetComponent<BaseScreenController>();
            if (screen && screen->IsTutorialOverlay()) continue;
        }
        child->gameObject().SetActive(false);
    }
}

// Returns the cached list while the children, their order and their component counts are unchanged
// and the known screens are alive; any difference rebuilds it whole.
const std::vector<ScreenManager::ChildScreen>& ScreenManager::ChildScreens() {
    const std::vector<Transform*>& children = transform().children();
    bool same = children.size() == childScreens_.size();
    for (size_t i = 0; same && i < children.size(); ++i) {
        ChildScreen& known = childScreens_[i];
        const GameObject& child = children[i]->gameObject();
        same = known.object.Get() == &child && known.componentCount == child.components().size();
        if (same && known.hasScreen) {
            // Refreshed on every check, so the plain pointer is good for the caller's immediate
            // use but should not be kept across frames.
            known.live = known.screen.Get();
            same = known.live && !known.live->IsPendingDestroy();
        }
    }
    if (same) return childScreens_;
    childScreens_.clear();
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        auto* screen = object.GetComponent<BaseScreenController>();
        const bool overlay = screen && screen->IsTutorialOverlay();
        childScreens_.push_back({&object, object.components().size(), screen, screen, screen != nullptr, overlay});
    }
    return childScreens_;
}

// Counts the time with no current screen, no queued one and no active child screen. An overlay
// that is active without being current also counts as shown and resets the time.
void ScreenManager::KeepTutorialReachable() {
    if (currentScreen.Get() || !screenStack.empty()) {
        nothingShownFor_ = 0.0f;
        return;
    }
    bool shown = false;
    BaseScreenController* overlay = nullptr;
    for (const ChildScreen& child : ChildScreens()) {
        BaseScreenController* screen = child.live;
        if (!screen) continue;
        if (screen->gameObject().activeSelf()) shown = true;
        if (child.overlay) overlay = screen;
    }
    if (shown || !overlay) {
        nothingShownFor_ = 0.0f;
        return;
    }
    // Unscaled time, so the count goes on while game time is slowed or paused.
    nothingShownFor_ += GameTime::Instance ? GameTime::Instance->unscaledDeltaTime : 0.0f;
    if (nothingShownFor_ < TutorialReturnSeconds) return;
    // Restarted before the call, so an overlay that declines to return is asked again after
    // another full second.
    nothingShownFor_ = 0.0f;
    overlay->ResumeIfLost();
}

void ScreenManager::Update() {
    // HideScreen plays the closing animation and currentScreen stays set until it ends, which
    // holds the queue back meanwhile. With no current screen, children still active are switched
    // off at once.
    if (Input::Instance && Input::Instance->GetKeyUp(KeyCode::Escape) && ScreenClosable) {
        if (BaseScreenController* screen = currentScreen.Get()) screen->HideScreen();
        else HideAllScreens();
    }
    KeepTutorialReachable();
    BaseScreenController* current = currentScreen.Get();
    if (current && !current->IsTutorialOverlay()) return;
    // The loop drops requests whose screen has been destroyed and stops at the first live one.
    // With A and then B queued, B shows now and A after B closes.
    while (!screenStack.empty()) {
        Ref<BaseScreenController> next = screenStack.back();
        screenStack.pop_back();
        if (BaseScreenController* screen = next.Get()) {
            ShowScreenInternal(*screen);
            break;
        }
    }
}

} // namespace orrivex::screens
