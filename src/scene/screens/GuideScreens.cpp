#include "scene/screens/GuideScreens.h"

#include "core/game/GameController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "scene/screens/GuideLayout.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/settings/SettingsScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::scene {

using namespace engine;
using screen::TutorialScreenController;

namespace {

void ShowAndSetTutorial() {
    if (TutorialScreenController* tutorial = TutorialScreenController::ShowTutorialScreen()) tutorial->SetTutorial();
}

// The game controller resumes the tutorial at start; the progression screens hand over to it (the
// new-merge screen after the tutorial's merge, the store at its purchase step, the prestige lesson).
void BindTutorial(Scene& scene, screen::ScreenManager& manager) {
    if (GameObject* object = scene.FindWithTag("GameController"))
        if (auto* controller = object->GetComponent<GameController>()) controller->hooks.showTutorialScreen = ShowAndSetTutorial;
    if (auto* opener = manager.gameObject().GetComponent<screen::ProgressScreenOpener>()) {
        opener->hooks.showAndAdvanceTutorialScreen = TutorialScreenController::ShowAndAdvanceTutorialScreen;
        opener->hooks.setTutorial = [] {
            if (TutorialScreenController* tutorial = TutorialScreenController::Instance) tutorial->SetTutorial();
        };
        opener->hooks.queueTutorialScreen = TutorialScreenController::QueueTutorialScreen;
    }
}

} // namespace

void BuildGuideScreens(Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases) {
    screen::ScreenManager* manager = ui.screens.Get();
    if (!manager) return;
    progress::Layout l{scene, UiFactory(scene, atlases.ui), UiFactory(scene, atlases.screen), manager->gameObject()};
    guide::BuildSettingsScreen(l);
    guide::BuildDefeatScreen(l);
    guide::BuildFreeUpgradeScreen(l);
    guide::BuildTutorialScreen(l);

    if (screen::GameButton* settings = ui.SettingsButton.Get())
        settings->onClick.AddListener(screen::SettingsScreenController::OnSettingsButtonClicked);
    BindTutorial(scene, *manager);

    // Screens built after these would draw over the overlay; at start it moves back on top.
    auto* tutorial = manager->gameObject().GetComponentInChildren<TutorialScreenController>(true);
    manager->hooks.onStart = [previous = std::move(manager->hooks.onStart), ref = Ref(tutorial)] {
        if (previous) previous();
        if (TutorialScreenController* t = ref.Get()) t->transform().SetAsLastSibling();
    };
}

} // namespace orrivex::scene
