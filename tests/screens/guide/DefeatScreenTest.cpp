/*
 * Opens the defeat screen at a chosen wave and checks what its two revive buttons, its countdown
 * and the back key lead to. The fixture wires real buttons to the controller's handlers and
 * listens on the event bus, so a test acts through a tap, a key or a direct call and then reads
 * the revives that came out. Analytics lines gather separately in the `events` list of the base
 * fixture, which tells a close by button from the other ways out.
 */
#include "GuideFixture.h"
#include "core/data/PersistentData.h"

#include "core/util/EventName.h"
#include "engine/Log.h"
#include "engine/i18n/Localize.h"
#include "screens/defeat/DefeatScreenController.h"

namespace orrivex::screens::test {
namespace {

using namespace engine;
using screens::DefeatScreenController;

class DefeatScreenTest : public GuideTest {
protected:
    DefeatScreenTest() {
        defeat = &AddScreen<DefeatScreenController>("DefeatScreen");
        claimButton = &AddButton(defeat->gameObject(), "ClaimButton", {0.5f, 0.4f});
        penaltyButton = &AddButton(defeat->gameObject(), "PenaltyButton", {0.5f, 0.25f});
        claimText = &AddLabel(claimButton->gameObject(), "Text");
        penaltyText = &AddLabel(penaltyButton->gameObject(), "Text");
        // Parameter() reads the Localize component of a label, so both labels must have one before
        // a test asks for their numbers.
        Localize::On(*claimText).SetTerm("ReviveClaim");
        Localize::On(*penaltyText).SetTerm("ReviveWithPenalty");
        defeat->ClaimText = claimText;
        defeat->ReviveWithPenaltyText = penaltyText;
        claimButton->onClick.AddListener([this] { defeat->OnClaimButtonClicked(); });
        penaltyButton->onClick.AddListener([this] { defeat->OnReviveWithPenaltyButtonClicked(); });
        // Both events write their names into one list, so a test sees which revive came, how often
        // and in what order.
        for (auto name : {core::util::EventName::Revive, core::util::EventName::ReviveWithLevelPenalty})
            core::util::EventManager::AddListener(name, listener, [this, name] { revives.emplace_back(name); });
        Frame();
    }

    // Runs a single frame and does not wait for the opening animation, so a test can act while the
    // screen may not close yet; the others call WaitOpen() next.
    void Open(int wave) {
        gd.persistentData.enemyData.enemyLevel = wave;
        DefeatScreenController::ShowDefeatScreen();
        Frame();
    }
    std::string Parameter(const ui::Label& label, const char* name) {
        const std::string* v = label.gameObject().GetComponent<Localize>()->Parameter(name);
        return v ? *v : "";
    }

    DefeatScreenController* defeat = nullptr;
    screens::GameButton* claimButton = nullptr;
    screens::GameButton* penaltyButton = nullptr;
    ui::Label* claimText = nullptr;
    ui::Label* penaltyText = nullptr;
    core::util::ListenerOwner listener;
    std::vector<std::string> revives;
};

TEST_F(DefeatScreenTest, TheLabelsOfferThisWaveAndThreeBackButNeverBelowTheFirst) {
    struct Case {
        int wave;
        const char* claim;
        const char* penalty;
    };
    // The penalty wave is the wave minus three, held at 1: wave 5 gives 2 and 30 gives 27, while 2
    // would give -1 and so shows 1.
    for (const Case c :
         {Case{1, "1", "1"}, Case{2, "2", "1"}, Case{4, "4", "1"}, Case{5, "5", "2"}, Case{30, "30", "27"}}) {
        Open(c.wave);
        EXPECT_EQ(Parameter(*claimText, "Num"), c.claim) << c.wave;
        EXPECT_EQ(Parameter(*penaltyText, "Num"), c.penalty) << c.wave;
        EXPECT_EQ(Parameter(*penaltyText, "Seconds"), "10") << c.wave;
        manager->HideAllScreens();
    }
}

TEST_F(DefeatScreenTest, TheClaimRevivesAtTheSameWaveOnTheNextFrameAndCloses) {
    Open(7);
    WaitOpen();
    LogCapture log;
    Tap(claimButton->gameObject());
    EXPECT_EQ(revives, std::vector<std::string>{"Revive"});
    EXPECT_TRUE(log.Contains("ReviveWithAd: "));
    WaitAllClosed();
    EXPECT_FALSE(Shown(*defeat));
    EXPECT_EQ(events, (std::vector<std::string>{"reviveVipRewarded", "screenClosed closedFrom=button"}));
}

TEST_F(DefeatScreenTest, ClaimAndPenaltyInOneFrameReviveOnceWithThePenalty) {
    Open(7);
    WaitOpen();
    // Direct calls, because Tap() runs two frames and the two presses would no longer fall into
    // the same one. The later choice wins.
    defeat->OnClaimButtonClicked();
    defeat->OnReviveWithPenaltyButtonClicked();
    Frames(3);
    EXPECT_EQ(revives, std::vector<std::string>{"ReviveWithLevelPenalty"});
    WaitAllClosed();
    Frames(2);
    EXPECT_EQ(revives.size(), 1u);
}

TEST_F(DefeatScreenTest, WaitingTenSecondsCountsDownAndRevivesWithThePenalty) {
    Open(9);
    std::vector<std::string> shown;
    // The count runs from the moment the screen is shown, opening animation included: after nine
    // seconds it reads 1 and nothing has been revived.
    for (int second = 1; second <= 9; ++second) {
        Seconds(1.0f);
        shown.push_back(Parameter(*penaltyText, "Seconds"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_TRUE(revives.empty());
    Seconds(1.0f);
    EXPECT_EQ(Parameter(*penaltyText, "Seconds"), "0");
    EXPECT_EQ(revives, std::vector<std::string>{"ReviveWithLevelPenalty"});
    WaitAllClosed();
    EXPECT_FALSE(Shown(*defeat));
}

TEST_F(DefeatScreenTest, TheBackKeyLeavesThroughThePenaltyReviveWithoutACloseEvent) {
    Open(6);
    WaitOpen();
    Escape();
    EXPECT_EQ(revives, std::vector<std::string>{"ReviveWithLevelPenalty"});
    WaitAllClosed();
    EXPECT_TRUE(events.empty());
    // The countdown stopped with the screen.
    Seconds(11.0f);
    EXPECT_EQ(revives.size(), 1u);
}

TEST_F(DefeatScreenTest, ARevivePressedWhileTheScreenOpensClosesItOnceItMay) {
    Open(3);
    // Makes sure the press below really comes during the opening; otherwise the test would only
    // repeat the ordinary case.
    ASSERT_FALSE(manager->ScreenClosable);
    defeat->OnReviveWithPenaltyButtonClicked();
    WaitOpen();
    WaitAllClosed();
    EXPECT_EQ(revives, std::vector<std::string>{"ReviveWithLevelPenalty"});
    EXPECT_EQ(events, std::vector<std::string>{"screenClosed closedFrom=button"});
}

} // namespace
} // namespace orrivex::screens::test
