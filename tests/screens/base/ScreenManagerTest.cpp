/*
 * Drives the screen manager, the error texts and the game button in small scenes built by hand and
 * advanced frame by frame. The fixture lays out a canvas, a blocker, the manager and three closed
 * screens; its tests ask for screens or press keys, run frames, then read active flags, colours
 * and the recorded events. Opening and closing take several frames, so the tests wait on
 * ScreenClosable or currentScreen before checking an end state. The button test builds a runtime
 * of its own.
 */
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/ErrorTextController.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrivex::screens {

using core::AnalyticsParameters;
using core::GameDataController;
namespace {

using namespace engine;

// Two separate types, because ShowScreen<T> names the wanted screen by its type.
struct FirstScreen : BaseScreenController {};
struct SecondScreen : BaseScreenController {};
struct TutorialOverlay : BaseScreenController {
    // With 0.2 here the blocker is expected to settle at alpha 0.4, against 0.8 under a plain
    // screen.
    float BgAlphaCoef() const override { return 0.2f; }
    bool IsTutorialOverlay() const override { return true; }
};

// A canvas holding the blocker and the screen manager with three screens, as the game scene lays them out.
class ScreenManagerTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    ScreenManagerTest() {
        rt.clock.Set(DateTime(2027, 1, 5, 10, 0, 0, DateTimeKind::Utc));
        GameObject& canvas = rt.scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        // The blocker starts transparent and inactive, so a test that finds it active or dark
        // knows the manager did it.
        blocker = &rt.scene.CreateObject("Blocker", &canvas);
        blocker->AddComponent<ui::RectTransform>();
        blockerImage = &blocker->AddComponent<ui::Image>();
        blockerImage->color = {0, 0, 0, 0};
        blocker->SetActive(false);
        GameObject& managerObject = rt.scene.CreateObject("Screens", &canvas);
        managerObject.AddComponent<ui::RectTransform>();
        manager = &managerObject.AddComponent<ScreenManager>();
        manager->Blocker = blocker;
        // Flattens an event to its name plus the first parameter only, such as "screenClosed
        // closedFrom=button"; further parameters are dropped.
        manager->hooks.logEvent = [this](const std::string& name, const AnalyticsParameters& p) {
            events.push_back(name + (p.empty() ? "" : " " + p[0].first + "=" + p[0].second));
        };
        first = &AddScreen<FirstScreen>(managerObject, "First");
        second = &AddScreen<SecondScreen>(managerObject, "Second");
        tutorial = &AddScreen<TutorialOverlay>(managerObject, "Tutorial");
        Frame();
    }

    // Leaves the new screen inactive, so Shown() is false until something opens it.
    template <class T>
    T& AddScreen(GameObject& parent, const char* name) {
        GameObject& o = rt.scene.CreateObject(name, &parent);
        o.AddComponent<ui::RectTransform>();
        o.AddComponent<ui::CanvasGroup>();
        T& s = o.AddComponent<T>();
        o.SetActive(false);
        return s;
    }

    void Frame() { rt.Frame(Dt); }
    void Frames(int n) { rt.RunFrames(n, Dt); }
    bool Shown(BaseScreenController* s) const { return s->gameObject().activeSelf(); }
    // Takes two frames, one with the key down and one with it up, so a second call counts as a
    // fresh press.
    void Escape() {
        rt.input.KeyDown(KeyCode::Escape);
        Frame();
        rt.input.KeyUp(KeyCode::Escape);
        Frame();
    }
    // Gives the opening 120 frames, two seconds at Dt. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void WaitOpen() {
        ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return manager->ScreenClosable; }));
    }
    void WaitAllClosed() {
        ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return !manager->currentScreen.Get(); }));
    }

    // Declared first and so destroyed last; the raw pointers below refer to objects in its scene
    // and own nothing.
    Runtime rt;
    GameObject* blocker = nullptr;
    ui::Image* blockerImage = nullptr;
    ScreenManager* manager = nullptr;
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    TutorialOverlay* tutorial = nullptr;
    std::vector<std::string> events;
};

TEST_F(ScreenManagerTest, TheScreenAskedForLastOpensFirstAndTheOtherWaitsForItToClose) {
    // Both requests are made before a frame runs, so the manager has to choose between them.
    manager->ShowScreen<FirstScreen>();
    manager->ShowScreen<SecondScreen>();
    Frame();
    EXPECT_TRUE(Shown(second));
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(blocker->activeSelf());
    WaitOpen();
    EXPECT_FLOAT_EQ(blockerImage->color.a, 0.8f);
    EXPECT_FLOAT_EQ(second->transform().localScale().x, 1.0f);

    second->OnCloseButtonClicked();
    WaitAllClosed();
    EXPECT_FALSE(Shown(second));
    // The waiting screen needs one more frame: WaitAllClosed() stops in the gap where no screen is
    // current.
    Frame();
    EXPECT_TRUE(Shown(first));
    // Comparing the whole list also shows that opening the two screens logged nothing.
    EXPECT_EQ(events, std::vector<std::string>{"screenClosed closedFrom=button"});
}

TEST_F(ScreenManagerTest, AScreenAskedForOverTheTutorialOverlayReplacesItOnTheNextFrame) {
    manager->ShowScreenInternal(*tutorial);
    WaitOpen();
    EXPECT_FLOAT_EQ(blockerImage->color.a, 0.4f);
    manager->ShowScreen<FirstScreen>();
    Frame();
    EXPECT_TRUE(Shown(first));
    // No wait for a closing animation: the overlay must already be gone after the single frame
    // that shows the new screen.
    EXPECT_FALSE(Shown(tutorial));
}

TEST_F(ScreenManagerTest, TheTutorialOverlayStaysOpenUnderAScreenWhileItPointsAtTheStore) {
    GameDataController gd;
    GameDataController::Instance = &gd;
    // The saved tutorial state makes the difference: the request that replaces the overlay in the
    // test above leaves it open here.
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::StoreButton;
    manager->ShowScreenInternal(*tutorial);
    manager->ShowScreen<FirstScreen>();
    Frame();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(tutorial));
}

TEST_F(ScreenManagerTest, BackKeyAndCloseButtonWaitForTheOpeningAnimationAndTheKeySendsNoEvent) {
    manager->ShowScreen<FirstScreen>();
    Frame();
    ASSERT_FALSE(manager->ScreenClosable);
    first->OnCloseButtonClicked();
    // Escape() spends two frames, and the screen must still be open after them, since both
    // requests came before ScreenClosable was set.
    Escape();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(events.empty());

    WaitOpen();
    Escape();
    WaitAllClosed();
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(events.empty());
}

TEST_F(ScreenManagerTest, BackKeyWithNoScreenOpenHidesEverything) {
    // Sets up by hand a state without a current screen: a screen object and the blocker are
    // active, though the manager opened neither. ScreenClosable is set as well, since the back key
    // is ignored during an opening.
    first->gameObject().SetActive(true);
    blocker->SetActive(true);
    manager->ScreenClosable = true;
    Escape();
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(ScreenManagerTest, ErrorsReportedInOneFrameAppearOneByOneATenthOfASecondApart) {
    GameObject& errors = rt.scene.CreateObject("Errors");
    auto& container = errors.AddComponent<ScrollingTextContainer>();
    container.textTemplate = [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("ErrorText");
        o.AddComponent<ui::RectTransform>();
        o.AddComponent<ui::Label>();
        return o;
    };
    auto& controller = errors.AddComponent<ErrorTextController>();
    Frame();
    // All ten calls fall between two frames, so any spacing between the texts comes from the
    // controller.
    for (int i = 0; i < 10; ++i) controller.ShowError("error " + std::to_string(i));
    std::vector<float> shownAt;
    const float start = rt.time.time;
    // Notes a time for each new child. Two texts arriving together would get equal times and fail
    // the spacing check below. The count reaches ten only if the early texts are still children
    // when the last one arrives, about 0.9 seconds after the first.
    rt.RunUntil(200, Dt, [&] {
        while (int(shownAt.size()) < errors.transform().childCount()) shownAt.push_back(rt.time.time - start);
        return shownAt.size() == 10;
    });
    ASSERT_EQ(shownAt.size(), 10u);
    // Texts can appear only on a frame, so a gap may be off by one: 0.1 s is 6 frames, and 5
    // (0.083 s) or 7 (0.117 s) also pass.
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 0.1f, Dt + 1e-4f);
    auto* last = errors.transform().children().back()->gameObject().GetComponent<ui::Label>();
    EXPECT_EQ(last->text, "error 9");
}

TEST(GameButtonLook, ADisabledButtonTurnsGreyAndGetsItsColourBackWhenEnabled) {
    Runtime rt;
    GameObject& canvas = rt.scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& o = rt.scene.CreateObject("Buy", &canvas);
    o.AddComponent<ui::RectTransform>();
    auto& face = o.AddComponent<ui::Image>();
    auto normal = std::make_shared<ui::Sprite>();
    auto brown = std::make_shared<ui::Sprite>();
    // The normal sprite and the red label colour are in place before the button is added, as these
    // are the looks it must bring back.
    face.sprite = normal;
    GameObject& textObject = rt.scene.CreateObject("Text", &o);
    textObject.AddComponent<ui::RectTransform>();
    auto& label = textObject.AddComponent<ui::Label>();
    label.color = {1, 0, 0, 1};
    auto& button = o.AddComponent<GameButton>();
    button.NonInteractableSprite = brown;
    int clicks = 0;
    GameButton::PlayClickSound = [&] { ++clicks; };
    rt.Frame(1.0f / 60);

    button.SetInteractable(false);
    EXPECT_EQ(face.sprite, brown);
    EXPECT_FLOAT_EQ(label.color.r, 0x88 / 255.0f);
    button.SetInteractable(true);
    EXPECT_EQ(face.sprite, normal);
    EXPECT_EQ(label.color, (ui::Color{1, 0, 0, 1}));
    button.Click();
    EXPECT_EQ(clicks, 1);
    // The hook is static and its lambda refers to the local click counter, so it must be cleared
    // before the test returns.
    GameButton::PlayClickSound = nullptr;
}

} // namespace
} // namespace orrivex::screens
