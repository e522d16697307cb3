/*
 * Lets the built-in player loose on the tutorial, on plain screens with well-known button names
 * and on the main screen's offers, and checks what it presses. The tests never press a game button
 * themselves: they set the state, run frames and count what the listeners received. Since the
 * player acts on its own as frames pass, many checks run until something happens, with a frame
 * limit, and others run a fixed time to show that nothing more does. The player's own counters of
 * drags, back keys and tutorial resumes tell a proper answer from a last resort.
 */
#include "TutorialFixture.h"
#include "core/data/PersistentData.h"

#include "core/util/EventName.h"
#include "screens/autoplay/ScreenAutoplayer.h"
#include "screens/defeat/DefeatScreenController.h"

namespace orrivex::screens::test {
namespace {

using screens::ScreenAutoplayer;

// A ballista that reports a drop near a point; a crate that reports a tap. They stand in for the
// battlefield's own, which finish the tutorial's merge, placement and crate steps.
class DropTarget : public Component {
public:
    std::function<Vec2()> slotPoint;
    std::function<void()> dropped;
    void OnPointerUp(const PointerEvent& e) override {
        // A release counts as a drop only less than 20 pixels from the current slot point. The
        // point is asked for at each release, because the destination changes with the tutorial
        // step.
        if (slotPoint && glm::length(e.screenPosition - slotPoint()) < 20.0f && dropped) dropped();
    }
};
class TapTarget : public Component {
public:
    std::function<void()> tapped;
    // Answers the press itself, so no release over the same object is needed.
    void OnPointerDown(const PointerEvent&) override {
        if (tapped) tapped();
    }
};

// Adds nothing to the base controller, so the player can go only by the names of the screen and
// its buttons.
struct PlainScreen : screens::BaseScreenController {};

class ScreenAutoplayerTest : public TutorialScreenTest {
protected:
    ScreenAutoplayerTest() { player = &rt.scene.CreateObject("Autoplay").AddComponent<ScreenAutoplayer>(); }

    // The centre of the object's collider as the main camera sees it, in screen pixels with the
    // depth dropped; the object needs a BoxCollider.
    Vec2 ScreenPointOf(const GameObject& o) const {
        const Vec3 p = Camera::Main(rt.scene)->WorldToScreenPoint(o.GetComponent<BoxCollider>()->WorldBox().center);
        return {p.x, p.y};
    }

    ScreenAutoplayer* player = nullptr;
};

TEST_F(ScreenAutoplayerTest, PlaysTheMainTutorialThroughByPressingWhatEachStepAsksFor) {
    // What the battlefield and the store would do when the player does as asked.
    GameObject* ballista = gd.persistentData.WeaponList[0]->model.Get();
    auto& drop = ballista->AddComponent<DropTarget>();
    drop.slotPoint = [this] {
        GameObject* slot = tutorial->DragDestination();
        // Without a destination the point lies far off the screen, so no drop on it can come
        // within reach.
        return slot ? ScreenPointOf(*slot) : Vec2(-1000.0f);
    };
    std::vector<TutorialState> dropsIn;
    drop.dropped = [&] {
        // Noted before the advance, which changes the state; the list then names the steps in
        // which the drops were made.
        dropsIn.push_back(State());
        TutorialScreenController::ShowAndAdvanceTutorialScreen();
    };
    rt.scene.FindWithTag("Crate")->AddComponent<TapTarget>().tapped = [this] {
        // Taps on the crate in other steps must not move the tutorial on.
        if (State() == TutorialState::CrateSpawn) TutorialScreenController::ShowAndAdvanceTutorialScreen();
    };
    store->onClick.AddListener([this] {
        if (State() != TutorialState::StoreButton) return;
        // The state is set before the call, which shows and advances from whatever state it finds.
        State() = TutorialState::PurchaseFromStore;
        TutorialScreenController::ShowAndAdvanceTutorialScreen();
    });

    Show(TutorialState::Welcome1);
    // At most two minutes of game time at 60 frames a second; the run ends as soon as the main
    // tutorial is finished.
    ASSERT_TRUE(rt.RunUntil(60 * 120, Dt, [&] { return State() == TutorialState::MainTutorialFinished; }));
    EXPECT_EQ(buyClicks, 2);
    EXPECT_EQ(dropsIn, (std::vector<TutorialState>{TutorialState::MergeWeapons2, TutorialState::Placement2}));
    EXPECT_EQ(player->drags, 2);
    EXPECT_EQ(player->backKeys, 0);
    std::vector<std::string> steps;
    // True only when the name begins with this prefix, which leaves out the other analytics
    // events.
    for (const std::string& e : events)
        if (e.rfind("tutorialStep", 0) == 0) steps.push_back(e);
    EXPECT_EQ(steps, (std::vector<std::string>{"tutorialStep1", "tutorialStep2", "tutorialStep3", "tutorialStep4",
                                               "tutorialStep5", "tutorialStep6", "tutorialStep7", "tutorialStep8",
                                               "tutorialStep9", "tutorialStep10", "tutorialStep12"}));
    WaitAllClosed();
}

TEST_F(ScreenAutoplayerTest, AnswersEachScreenWithTheButtonAPlayerWouldPress) {
    // With the tutorial finished, no overlay competes with the screens for the player's attention.
    State() = TutorialState::Finished;
    struct Case {
        const char* screen;
        std::vector<const char*> buttons; // as laid out, top first
        const char* pressed;
    };
    // The expected button is the first, the middle or the last one depending on the case, so
    // position alone cannot explain the choice. The close button is expected only on the settings
    // screen.
    const Case cases[] = {
        {"ClaimRewardScreen", {"IncreasedClaimButton", "ClaimButton", "CloseButton"}, "ClaimButton"},
        {"WelcomeScreen", {"CrystalButton", "DoubleButton", "CollectButton"}, "CollectButton"},
        {"DefeatScreen", {"ReviveWithPenaltyButton", "ClaimButton"}, "ClaimButton"},
        {"FreeUpgradeScreen", {"NoThanksButton", "FreeUpgradeButton", "CloseButton"}, "FreeUpgradeButton"},
        {"DailySpinScreen", {"SpinWithCrystalButton", "SpinButton", "CloseButton"}, "SpinButton"},
        {"SettingsScreen", {"AdTestButton", "CloseButton"}, "CloseButton"},
        {"CharacterScreen", {"PrestigeButton", "CloseButton"}, "PrestigeButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto& s = AddScreen<PlainScreen>(c.screen);
        std::vector<std::string> pressed;
        float y = 0.8f;
        for (const char* name : c.buttons) {
            // Buttons start at 0.8 and step down by 0.15, which is 144 units on the 960 high
            // canvas; at a height of 60 they do not overlap, so a tap hits one button only.
            screens::GameButton& b = AddButton(s.gameObject(), name, {0.5f, y});
            y -= 0.15f;
            // The name is captured by value because the loop variable moves on. The press also
            // closes the screen, as the real one would.
            b.onClick.AddListener([&pressed, &s, name] {
                pressed.emplace_back(name);
                s.OnCloseButtonClicked();
            });
        }
        manager->ShowScreenInternal(s);
        ASSERT_TRUE(rt.RunUntil(600, Dt, [&] { return !pressed.empty(); }));
        EXPECT_EQ(pressed, std::vector<std::string>{c.pressed});
        WaitAllClosed();
        // The listeners of these buttons refer to this round's `pressed` list, so the screen goes
        // before the list does.
        rt.scene.Destroy(s.gameObject());
        Frame();
    }
    EXPECT_EQ(player->backKeys, 0);
}

TEST_F(ScreenAutoplayerTest, TakesTheMainScreensOffersButNotTheSameOneOverAndOver) {
    State() = TutorialState::Finished;
    screens::GameButton& levelUp = AddButton(*hud, "LevelUpButton", {0.5f, 1.0f}, {84, 84}, {0, -160});
    int clicks = 0;
    levelUp.onClick.AddListener([&] { ++clicks; });
    screens::GameButton& spin = AddButton(*hud, "SpinButton", {1.0f, 0.5f}, {76, 76}, {-60, 170});
    int spins = 0;
    spin.onClick.AddListener([&] { ++spins; });
    auto& badge = ui::RectTransform::Create(rt.scene, "FreeIndicator", &spin.gameObject());
    badge.Place({1, 1}, {30, 30});
    // The badge under the spin button is what marks a free spin; while it is hidden the player
    // must leave the button alone.
    badge.gameObject().SetActive(false);

    Seconds(10.0f);
    EXPECT_EQ(clicks, 1) << "the level-up button, once, although it stays";
    EXPECT_EQ(spins, 0) << "no free spin shown";
    badge.gameObject().SetActive(true);
    Seconds(2.0f);
    EXPECT_EQ(spins, 1);
    // The first level-up tap came within the first ten seconds, so after twelve seconds and a full
    // cooldown it may be repeated. The spin taken in between shows that one offer's wait does not
    // block another.
    Seconds(player->offerCooldown);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenAutoplayerTest, OpensTheCharacterScreenWhenTheNextPrestigeIsOpen) {
    // After the lesson, nothing leads to the character screen but the player's own tap.
    State() = TutorialState::Finished;
    // The number of prestiges done picks the level needed: 15 for the first, 20 for the second.
    gd.staticData.playerData.prestigeMinLevel = {15, 20};
    int opened = 0;
    character->onClick.AddListener([&] { ++opened; });
    struct Case {
        int level, prestiges, opened;
    };
    // `opened` is a running total. Level 14 is too low, 15 opens the screen once, 19 after one
    // prestige falls short of 20 and adds nothing, and 20 brings the second opening.
    for (const Case c : {Case{14, 0, 0}, Case{15, 0, 1}, Case{19, 1, 1}, Case{20, 1, 2}}) {
        gd.persistentData.playerData.playerLevel = c.level;
        gd.persistentData.persistentPlayerData.prestigeCount = c.prestiges;
        Seconds(player->offerCooldown - 1.0f); // one tap at most per case: the offer waits between two
        EXPECT_EQ(opened, c.opened) << "level " << c.level << " after " << c.prestiges << " prestiges";
    }
}

TEST_F(ScreenAutoplayerTest, RevivesAtTheSameWaveButStepsBackAfterASecondDefeatThere) {
    State() = TutorialState::Finished;
    auto& defeat = AddScreen<screens::DefeatScreenController>("DefeatScreen");
    screens::GameButton& claim = AddButton(defeat.gameObject(), "ClaimButton", {0.5f, 0.4f});
    claim.onClick.AddListener([&] { defeat.OnClaimButtonClicked(); });
    screens::GameButton& penalty = AddButton(defeat.gameObject(), "ReviveWithPenaltyButton", {0.5f, 0.25f});
    penalty.onClick.AddListener([&] { defeat.OnReviveWithPenaltyButtonClicked(); });
    std::vector<std::string> revives;
    core::util::ListenerOwner owner;
    for (auto name : {core::util::EventName::Revive, core::util::EventName::ReviveWithLevelPenalty})
        core::util::EventManager::AddListener(name, owner, [&revives, name] { revives.emplace_back(name); });

    // The first defeat at 8 is claimed and the second takes the penalty. The third 8 is answered
    // like a first defeat again, so stepping back clears the memory, and 9 is a new wave.
    for (int wave : {8, 8, 8, 9}) {
        gd.persistentData.enemyData.enemyLevel = wave;
        screens::DefeatScreenController::ShowDefeatScreen();
        Frame();
        // This waits two seconds at most, less than the screen's ten second countdown, so a
        // penalty revive here comes from the player and not from the time running out.
        WaitAllClosed();
        Frames(2);
    }
    EXPECT_EQ(revives, (std::vector<std::string>{"Revive", "ReviveWithLevelPenalty", "Revive", "Revive"}));
}

TEST_F(ScreenAutoplayerTest, AScreenWithNoWayOutIsLeftWithTheBackKey) {
    State() = TutorialState::Finished;
    auto& s = AddScreen<PlainScreen>("Mystery");
    manager->ShowScreenInternal(s);
    // The screen has no buttons at all, so only the back key can close it; one press within forty
    // seconds must do.
    ASSERT_TRUE(rt.RunUntil(60 * 40, Dt, [&] { return !manager->currentScreen.Get(); }));
    EXPECT_EQ(player->backKeys, 1);
}

TEST_F(ScreenAutoplayerTest, TimeAScreenHoldsThePlayerBackIsNotTakenForNoWayOut) {
    // Two turns of the wheel in a row keep the screen unclosable for longer than the player's patience;
    // then the won reward waits on its claim button.
    State() = TutorialState::Finished;
    auto& s = AddScreen<PlainScreen>("DailySpinScreen");
    int claims = 0;
    screens::GameButton& claim = AddButton(s.gameObject(), "ClaimButton", {0.5f, 0.5f});
    claim.onClick.AddListener([&] { ++claims; });
    claim.gameObject().SetActive(false);
    manager->ShowScreenInternal(s);
    // The end of the opening makes the screen closable, so it gets a second to pass before the
    // flag is forced to false.
    Seconds(1.0f);
    manager->ScreenClosable = false;
    // Longer than the player's patience by five seconds: if the held time counted as being stuck,
    // the back key would be pressed.
    Seconds(player->stuckSeconds + 5.0f);
    claim.gameObject().SetActive(true);
    manager->ScreenClosable = true;
    // Stops at either outcome, so a wrong back key ends the wait at once and the checks below tell
    // which it was.
    ASSERT_TRUE(rt.RunUntil(600, Dt, [&] { return claims > 0 || player->backKeys > 0; }));
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(player->backKeys, 0);
}

TEST_F(ScreenAutoplayerTest, ATutorialStepWhoseOverlayWasReplacedIsShownAgain) {
    // The tutorial waits at the store's purchase, but another screen took the overlay's place and closed.
    State() = TutorialState::PurchaseFromStore;
    ASSERT_TRUE(rt.RunUntil(60 * 10, Dt, [&] { return Shown(*tutorial); }));
    EXPECT_EQ(State(), TutorialState::TapExplanation) << "resumed where a restart would";
    EXPECT_EQ(player->tutorialResumes, 0) << "the game brings the overlay back before the built-in player has to";
}

// The pointer is one for both built-in players (and a test's or a person's finger): while a press
// that is not its own is held, the screens' player presses nothing, and so neither moves that press
// nor lets go of it; once it ends, the screen is answered.
TEST_F(ScreenAutoplayerTest, WaitsForAPressThatIsNotItsOwn) {
    State() = TutorialState::Finished;
    auto& s = AddScreen<PlainScreen>("ClaimRewardScreen");
    int claims = 0;
    AddButton(s.gameObject(), "ClaimButton", {0.5f, 0.5f}).onClick.AddListener([&] { ++claims; });
    const Vec2 elsewhere = Elsewhere();
    rt.input.PointerMove(elsewhere);
    // The press starts before the screen is shown, so it is already held when the player first
    // finds something to answer.
    rt.input.PointerDown(elsewhere);
    manager->ShowScreenInternal(s);
    // Three seconds, checked frame by frame, so even a brief release or move of the pointer is
    // caught.
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        ASSERT_TRUE(rt.input.GetMouseButton(0)) << "let go by the player at frame " << frame;
        ASSERT_EQ(rt.input.mousePosition(), elsewhere) << "moved by the player at frame " << frame;
    }
    EXPECT_EQ(claims, 0);
    rt.input.PointerUp(elsewhere);
    EXPECT_TRUE(rt.RunUntil(600, Dt, [&] { return claims > 0; })) << "answered once the press ended";
}

} // namespace
} // namespace orrivex::screens::test
