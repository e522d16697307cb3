// While a screen is open nothing of the battlefield draws over it: the heads-up display, its floating
// numbers and the pointing hand all come before the dimming blocker in the interface's drawing order.
// The tutorial overlay is the one screen the hand points over.
#include "GameSceneFixture.h"
#include "core/data/PersistentData.h"

#include "battle/enemy/EnemyController.h"
#include "core/data/GameDataController.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"
#include "screens/base/ScreenManager.h"
#include "screens/hand/HandController.h"
#include "screens/settings/SettingsScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::scene::test {

using battle::EnemyController;
using battle::FloatingTextKind;
using battle::HandState;
using core::GameDataController;

using namespace engine;

namespace {

// Walks up the parents starting at the object itself, so the root counts as under itself. A null
// root matches nothing.
bool Under(const GameObject& object, const GameObject* root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// Positions in the drawing order of the elements under `root`.
std::vector<size_t> Positions(const std::vector<ui::UiElement>& drawn, const GameObject* root) {
    // Indices come out ascending: the front is the element drawn first, the back the one drawn
    // last, on top. If elements 1 and 3 of five belong to the root, the result is {1, 3}. A root
    // that is null or draws nothing gives an empty list, so check for that before taking front or
    // back.
    std::vector<size_t> out;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (Under(drawn[i].graphic->gameObject(), root)) out.push_back(i);
    return out;
}

} // namespace

// Puts the hand and a damage number on screen on demand, so the tests need not wait for the idle
// time or for a fight to produce them.
class ScreenLayerTest : public GameSceneTest {
protected:
    // The idle merge hint, as the battlefield shows it.
    void ShowMergeHint() {
        ASSERT_NE(screens::HandController::Instance, nullptr);
        screens::HandController::Instance->ShowHandAndMove({0.3f, 0.3f}, {0.2f, 0.1f}, HandState::MergeWeapons);
        Frames(20);
    }
    // A ballista's damage number: they keep coming while a screen is open.
    void ShowDamageNumber() {
        auto* enemy = rt.scene.FindObjectOfType<EnemyController>(true);
        ASSERT_NE(enemy, nullptr);
        // The enemy reaches the floating text only through this hook, so it has to be connected
        // before it is called.
        ASSERT_TRUE(enemy->hooks.addFloatingText);
        enemy->hooks.addFloatingText(FloatingTextKind::Weapon, "1234");
        Frames(10);
    }
    // Collected anew on each call; positions from one list mean nothing in another.
    std::vector<ui::UiElement> Drawn() { return ui::UiTraversal::Collect(rt.scene, rt.screen); }
};

TEST_F(ScreenLayerTest, AnOpenScreenDrawsOverTheHandAndTheFloatingNumbers) {
    Build();
    ShowMergeHint();
    GameObject* settingsButton = Object("Canvas/MainScreen/SettingsButton");
    ASSERT_NE(settingsButton, nullptr);
    Tap(CentreOf(*settingsButton));
    Seconds(1.0f);
    auto* settings = rt.scene.FindObjectOfType<screens::SettingsScreenController>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(screens::ScreenManager::Instance->currentScreen.Get(), settings);
    // The hand must still be showing behind the open screen, or its place in the order would prove
    // nothing.
    ASSERT_TRUE(screens::HandController::Instance->IsAnimating());
    // Raised only now, with the screen already open, and looked at ten frames (about 0.17 s)
    // later.
    ShowDamageNumber();

    const auto drawn = Drawn();
    const auto blocker = Positions(drawn, Object("Canvas/Blocker"));
    ASSERT_FALSE(blocker.empty());
    const auto screenParts = Positions(drawn, &settings->gameObject());
    ASSERT_FALSE(screenParts.empty());
    const auto numbers = Positions(drawn, Object("Canvas/MainScreen/FloatingWeaponTextContainer"));
    EXPECT_FALSE(numbers.empty()) << "no damage number on screen";
    const auto hand = Positions(drawn, Object("Canvas/Overlay"));
    ASSERT_FALSE(hand.empty());
    for (const char* part : {"Canvas/MainScreen", "Canvas/Overlay"}) {
        for (size_t i : Positions(drawn, Object(part))) {
            // Compared with the blocker's first element: if that is at 40, everything of the
            // display and the hand must be at 39 or lower.
            EXPECT_LT(i, blocker.front())
                << part << ": " << drawn[i].graphic->gameObject().name << " draws over the blocker";
        }
    }

    // Closed again, the hand is back over everything.
    rt.input.KeyDown(KeyCode::Escape);
    Frames(1);
    rt.input.KeyUp(KeyCode::Escape);
    Seconds(1.0f);
    ASSERT_EQ(screens::ScreenManager::Instance->currentScreen.Get(), nullptr);
    const auto after = Drawn();
    const auto screensAfter = Positions(after, Object("Canvas/Screens"));
    const auto handAfter = Positions(after, Object("Canvas/Overlay"));
    ASSERT_FALSE(handAfter.empty());
    // With every screen closed there may be nothing drawn under Screens, and then there is no last
    // element to compare with.
    if (!screensAfter.empty()) {
        EXPECT_GT(handAfter.front(), screensAfter.back());
    }
}

TEST_F(ScreenLayerTest, TheTutorialsHandPointsOverItsOverlay) {
    Build(540, 960, [] {
        // Replaces the finished tutorial state that Build sets just before it calls this.
        GameDataController::Instance->persistentData.persistentPlayerData.tutorialState =
            core::data::TutorialState::TapExplanation;
    });
    auto* tutorial = screens::TutorialScreenController::ShowTutorialScreen();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetTutorial();
    Seconds(1.0f);
    ASSERT_TRUE(screens::HandController::Instance->IsAnimating());
    ASSERT_EQ(screens::ScreenManager::Instance->currentScreen.Get(), tutorial);
    const auto drawn = Drawn();
    const auto overlay = Positions(drawn, &tutorial->gameObject());
    const auto hand = Positions(drawn, Object("Canvas/Overlay"));
    ASSERT_FALSE(overlay.empty());
    ASSERT_FALSE(hand.empty());
    // The hand's lowest element against the overlay's topmost, so the whole hand is above the
    // whole overlay.
    EXPECT_GT(hand.front(), overlay.back());
}

} // namespace orrivex::scene::test
