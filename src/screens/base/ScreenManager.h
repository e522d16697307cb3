// Shows one modal screen at a time. Screens asked for while another is open wait on a stack (the last
// asked for comes first), at most one is shown per frame, the shared blocker dims the battlefield while
// a screen is open, and the back key closes the open screen. The tutorial overlay never holds the queue
// back: a screen asked for while it is current replaces it.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "screens/base/BaseScreenController.h"

#include <functional>
#include <vector>

namespace orrivex::screens {

using core::AnalyticsEventHook;

class ScreenManager : public engine::Component {
public:
    static inline ScreenManager* Instance = nullptr;

    // What the screens reach outside the interface; unset hooks do nothing.
    struct Hooks {
        AnalyticsEventHook logEvent;
        // Run once at start (the weapon store builds its item list).
        std::function<void()> onStart;
        // Buys the ballista the main screen's buy button offers.
        std::function<void()> spawnWeapon;
        // Queues the rate-the-game prompt.
        std::function<void()> queueRateScreen;
    };

    // How long the rate prompt waits after it became due.
    static constexpr float RateScreenDelay = 8.0f;
    // How long nothing may be shown before a tutorial step that still needs its overlay gets it back.
    static constexpr float TutorialReturnSeconds = 1.0f;

    ScreenManager();
    ~ScreenManager() override;

    Hooks hooks;
    engine::Ref<engine::GameObject> Blocker;
    std::vector<engine::Ref<BaseScreenController>> screenStack;
    engine::Ref<BaseScreenController> currentScreen;
    // False while a screen's opening animation (or a spin of the wheel) runs: the back key and close
    // buttons do nothing then.
    bool ScreenClosable = true;

    // Queues the first screen of class T below this object (inactive ones included) and returns it at
    // once, so the caller can fill it before it shows. Null when the scene has no such screen.
    template <class T>
    T* ShowScreen();

    void ShowScreenInternal(BaseScreenController& screen);
    void HideAllScreens();
    // Tapping the dimmed blocker does nothing: screens close only by their own buttons or the back key.
    void BlockerClicked() {}
    // The main screen's buy button.
    void OnSpawnWeaponButtonClicked();

    void Start() override;
    void Update() override;

private:
    void KeepTutorialReachable();
    // The screen on each child (or none), asked of each child once and again only when the children or
    // their components change: the check above runs every frame. Whether a screen is the tutorial's
    // overlay is a property of its kind, so it is asked once too.
    struct ChildScreen {
        engine::Ref<engine::GameObject> object;
        size_t componentCount = 0;
        engine::Ref<BaseScreenController> screen;
        BaseScreenController* live = nullptr; // the screen as the last check found it alive
        bool hasScreen = false;
        bool overlay = false;
    };
    const std::vector<ChildScreen>& ChildScreens();

    float nothingShownFor_ = 0.0f;
    std::vector<ChildScreen> childScreens_;

    // Once a second: when the session says the rate prompt is due, it waits a few seconds and queues it.
    engine::Routine CheckRateScreenRoutine();
};

template <class T>
T* ScreenManager::ShowScreen() {
    T* screen = gameObject().GetComponentInChildren<T>(true);
    if (screen) screenStack.emplace_back(screen);
    return screen;
}

} // namespace orrivex::screens
