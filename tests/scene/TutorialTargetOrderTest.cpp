// A tutorial step raises its target (the character button of the prestige lesson) above the
// overlay. When another screen takes the overlay's place, as the daily reward does at a start, the
// target goes back under it: it was drawn over that screen's title and took the presses meant for it.
#include "GameSceneFixture.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/game/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::scene::test {

using core::data::TutorialState;

TEST_F(GameSceneTest, AScreenOverAStepOfThePrestigeLessonCoversTheRaisedButton) {
    Build(540, 960, [] {
        auto& player = core::GameDataController::Instance->persistentData.persistentPlayerData;
        player.tutorialState = TutorialState::Prestige2;
        player.prestigeTutorialShown = true;
    });
    Seconds(1.0f); // the lesson is resumed half a second after the start
    auto* manager = screens::ScreenManager::Instance;
    ASSERT_NE(manager->currentScreen.Get(), nullptr);
    ASSERT_EQ(manager->currentScreen->gameObject().name, "TutorialScreen");
    auto* controller = rt.scene.FindObjectOfType<core::GameController>();
    ASSERT_NE(controller, nullptr);
    engine::ui::Button* character = controller->CharacterButton.Get();
    ASSERT_NE(character, nullptr);
    const engine::Vec2 avatar = CentreOf(character->gameObject());

    ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, "DailySpinScreen"));
    Seconds(0.8f);
    ASSERT_EQ(manager->currentScreen->gameObject().name, "DailySpinScreen");
    Tap(avatar); // on the wheel's title, where the avatar was drawn
    Seconds(0.5f);
    EXPECT_EQ(manager->currentScreen->gameObject().name, "DailySpinScreen");
    EXPECT_EQ(core::GameDataController::Instance->persistentData.persistentPlayerData.tutorialState,
              TutorialState::Prestige2);

    // Back on the overlay, the button is raised and pressed again: the lesson ends at it.
    manager->HideAllScreens();
    Frames(2);
    screens::TutorialScreenController* tutorial = screens::TutorialScreenController::ShowTutorialScreen();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetTutorial();
    Seconds(0.5f);
    Tap(avatar);
    Seconds(0.5f);
    EXPECT_EQ(core::GameDataController::Instance->persistentData.persistentPlayerData.tutorialState,
              TutorialState::Finished);
}

} // namespace orrivex::scene::test
