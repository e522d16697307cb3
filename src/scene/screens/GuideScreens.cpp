#include "scene/screens/GuideScreens.h"

#include "analytics/game/GameAnalytics.h"
#include "battle/autoplay/BattleAutoplayer.h"
#include "battle/slots/LevelGenerator.h"
#include "core/game/GameController.h"
#include "core/util/PortLookup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "scene/screens/GuideLayout.h"
#include "screens/autoplay/ScreenAutoplayer.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/WeaponShopPort.h"
#include "screens/settings/SettingsScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::scene {

using analytics::MakeAnalyticsEventHook;
using battle::BattleAutoplayer;
using battle::LevelGenerator;
using core::GameController;
using screens::WeaponShopPort;

using namespace engine;
using screens::TutorialScreenController;

namespace {

void ShowAndSetTutorial() {
    if (TutorialScreenController* tutorial = TutorialScreenController::ShowTutorialScreen()) tutorial->SetTutorial();
}

// The game controller resumes the tutorial at start; the progression screens hand over to it (the
// new-merge screen after the tutorial's merge, the store at its purchase step, the prestige lesson).
void BindTutorial(Scene& scene, screens::ScreenManager& manager) {
    if (GameObject* object = scene.FindWithTag("GameController"))
        if (auto* controller = object->GetComponent<GameController>())
            controller->hooks.showTutorialScreen = ShowAndSetTutorial;
    if (auto* opener = manager.gameObject().GetComponent<screens::ProgressScreenOpener>()) {
        opener->hooks.showAndAdvanceTutorialScreen = TutorialScreenController::ShowAndAdvanceTutorialScreen;
        opener->hooks.setTutorial = [] {
            if (TutorialScreenController* tutorial = TutorialScreenController::Instance) tutorial->SetTutorial();
        };
        opener->hooks.queueTutorialScreen = TutorialScreenController::QueueTutorialScreen;
    }
}

// The buy button buys the ballista the game controller offers, through the level generator, which
// also places the tutorial's two purchases.
void BindBuyButton(Scene& scene, MainInterface& ui, screens::ScreenManager& manager) {
    screens::GameButton* buy = ui.BuyWeaponButton.Get();
    if (!buy || manager.hooks.spawnWeapon) return;
    GameObject* object = scene.FindWithTag("GameController");
    auto* controller = object ? object->GetComponent<GameController>() : nullptr;
    manager.hooks.spawnWeapon = [ref = Ref(controller)] {
        GameController* gc = ref.Get();
        auto* levels = core::util::FindPortOnTagged<WeaponShopPort>("GameController");
        if (gc && levels) levels->SpawnWeaponWithGold(gc->OfferedWeaponType(), "mainScreen");
    };
    buy->onClick.AddListener([ref = Ref(&manager)] {
        if (screens::ScreenManager* m = ref.Get()) m->OnSpawnWeaponButtonClicked();
    });
    buy->onRefusedClick.AddListener([ref = Ref(controller)] {
        GameController* gc = ref.Get();
        if (auto* levels = gc ? gc->GetComponent<LevelGenerator>() : nullptr)
            levels->ExplainRefusedPurchase(gc->OfferedWeaponType());
    });
}

} // namespace

void BuildGuideScreens(Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases) {
    screens::ScreenManager* manager = ui.screens.Get();
    if (!manager) return;
    progress::Layout l{scene, UiFactory(scene, atlases.ui), UiFactory(scene, atlases.screen), manager->gameObject()};
    guide::BuildSettingsScreen(l);
    guide::BuildDefeatScreen(l);
    guide::BuildFreeUpgradeScreen(l);
    guide::BuildTutorialScreen(l);

    if (screens::GameButton* settings = ui.SettingsButton.Get())
        settings->onClick.AddListener(screens::SettingsScreenController::OnSettingsButtonClicked);
    // The screens' events (the tutorial's steps, the revives, every close) go to analytics.
    if (!manager->hooks.logEvent) manager->hooks.logEvent = MakeAnalyticsEventHook();
    BindTutorial(scene, *manager);
    BindBuyButton(scene, ui, *manager);
    // With the battlefield's built-in player (--autoplay) comes its half for the tutorial and screens.
    if (auto* battlePlayer = scene.FindObjectOfType<BattleAutoplayer>(true))
        battlePlayer->gameObject().AddComponent<screens::ScreenAutoplayer>();

    // Screens built after these would draw over the overlay; at start it moves back on top.
    auto* tutorial = manager->gameObject().GetComponentInChildren<TutorialScreenController>(true);
    manager->hooks.onStart = [previous = std::move(manager->hooks.onStart), ref = Ref(tutorial)] {
        if (previous) previous();
        if (TutorialScreenController* t = ref.Get()) t->transform().SetAsLastSibling();
    };
}

} // namespace orrivex::scene
