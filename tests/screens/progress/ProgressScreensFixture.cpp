/*
 * Sets up the interface, the game state around it and the input that the progression screen tests
 * drive. The constructor turns what the screens send out into lines in string lists, which tests
 * then compare. Press and Escape feed the runtime's input and run frames, while the two wait
 * helpers run frames until the screen manager settles. The time limits here use ASSERT, which
 * leaves only the helper, so a test carries on after a failed wait.
 */
#include "ProgressScreensFixture.h"

#include "core/data/PersistentData.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scene/screens/ProgressScreens.h"
#include "services/ads/WatchAdButtonController.h"

namespace orrivex::screens::test {

using core::AnalyticsParameters;
using core::GameController;
using core::PlayerLevelHelper;
using core::RewardManager;

using namespace engine;

// The type id goes into the object's name, so a test can tell which model was made: type 2 gives
// "WeaponVisual2".
GameObject* FakeShop::CreateWeaponVisual(int typeId, GameObject& parent, const Vec3& at) {
    ++modelsCreated;
    GameObject& model = scene().CreateObject("WeaponVisual" + std::to_string(typeId), &parent);
    model.transform().SetLocalPosition(at);
    return &model;
}

ProgressScreensTest::ProgressScreensTest() {
    // Tests that need a tutorial step overwrite this state before they open a screen.
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::Finished;
    levels = &host.AddComponent<PlayerLevelHelper>(gd);
    rewards = &host.AddComponent<RewardManager>(gd);

    GameObject& gc = rt.scene.CreateObject("GameController");
    gc.tag = "GameController";
    shop = &gc.AddComponent<FakeShop>(shopCalls);
    controller = &gc.AddComponent<GameController>();

    ui = scene::BuildMainInterface(rt.scene, {});
    manager = ui.screens.Get();
    manager->hooks.logEvent = [this](const std::string& name, const AnalyticsParameters& parameters) {
        // Parameters follow the name as " key=value"; an event without any stays just "event
        // name".
        std::string line = "event " + name;
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        outside.push_back(line);
    };
    scene::BuildProgressScreens(rt.scene, ui, {});
    opener = manager->gameObject().GetComponent<screens::ProgressScreenOpener>();
    opener->hooks.showCurrencyStoreWithCrystalTab = [this] { hookCalls.push_back("currency store"); };
    opener->hooks.showAndAdvanceTutorialScreen = [this] { hookCalls.push_back("advance tutorial"); };
    opener->hooks.setTutorial = [this] { hookCalls.push_back("set tutorial"); };
    controller->hooks.showPrestigeDoneScreen = [this] { opener->ShowPrestigeDoneScreen(); };
    Frame();
}

void ProgressScreensTest::Press(GameObject& button) {
    auto* rect = engine::ui::RectTransform::Of(button);
    ASSERT_NE(rect, nullptr) << button.name;
    const Vec2 at = rect->WorldRect().center();
    // Press and release each get their own frame. The point is measured once, so the release lands
    // where the press did even if the button moves.
    rt.input.PointerDown(at);
    Frame();
    rt.input.PointerUp(at);
    Frame();
}

void ProgressScreensTest::Escape() {
    rt.input.KeyDown(KeyCode::Escape);
    Frame();
    rt.input.KeyUp(KeyCode::Escape);
    Frame();
}

void ProgressScreensTest::WaitOpen(screens::BaseScreenController& screen) {
    // Being active is not enough: a screen is shown before ScreenClosable turns true.
    ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return Shown(screen) && manager->ScreenClosable; })) << screen.name();
}

void ProgressScreensTest::WaitAllClosed() {
    ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return !manager->currentScreen.Get(); }));
}

float ProgressScreensTest::CentreX(const GameObject& element) const {
    auto* rect = engine::ui::RectTransform::Of(element);
    return rect ? rect->WorldRect().center().x : 0.0f;
}

int ProgressScreensTest::ShownAdOffers() {
    int shown = 0;
    for (auto* offer :
         manager->gameObject().GetComponentsInChildren<::orrivex::services::WatchAdButtonController>(true)) {
        if (!Shown(*offer)) continue;
        ++shown;
        EXPECT_FALSE(offer->WatchAdButton->activeSelf()) << offer->gameObject().name;
        EXPECT_TRUE(Shown(*offer->ClaimButton.Get())) << offer->gameObject().name;
    }
    return shown;
}

GameObject& ProgressScreensTest::Child(GameObject& root, const char* path) {
    GameObject* child = root.Find(path);
    EXPECT_NE(child, nullptr) << path;
    // A missing path fails the test but yields the root, so the reference stays valid.
    return child ? *child : root;
}

} // namespace orrivex::screens::test
