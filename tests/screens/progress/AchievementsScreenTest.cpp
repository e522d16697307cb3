/*
 * Presses the achievements button and compares the rows and the menu badge with the game data. The
 * fixture hides every achievement, then gives three a known state, so the expected lists hold just
 * those. One test checks order and row contents and claims a reward; the other changes states
 * directly and waits for the badge to catch up.
 */
#include "ProgressScreensFixture.h"
#include "core/data/SessionData.h"

#include "engine/GameObject.h"
#include "screens/progress/AchievementItemController.h"
#include "screens/progress/AchievementsScreenController.h"
#include "screens/progress/ScreenTexts.h"

#include <gtest/gtest.h>

namespace orrivex::screens::test {
namespace {

using namespace engine;
using core::data::AchievementState;

class AchievementsTest : public ProgressScreensTest {
protected:
    AchievementsTest() {
        for (auto& a : gd.sessionData.Achievements) a.PersistentData->state = AchievementState::Hidden;
        // Credited past its goal at once: the row reads the goal.
        Set("MergeWeapons1", AchievementState::ReadyToClaim, 25);
        Set("ReachWave1", AchievementState::Active, 2);
        Set("GiftChest1", AchievementState::ReadyToClaim, 3);
    }
    // Writes straight into the stored record and does not check the lookup, so the name must exist
    // in the game data.
    void Set(const char* name, AchievementState state, int progress) {
        auto* a = gd.GetAchievementByName(name);
        a->PersistentData->state = state;
        a->PersistentData->currentProgress = progress;
    }
    screens::AchievementsScreenController& Screen() { return ScreenOf<screens::AchievementsScreenController>(); }
    std::vector<screens::AchievementItemController*> Rows() {
        std::vector<screens::AchievementItemController*> rows;
        for (Transform* t : Screen().Container->transform().children())
            rows.push_back(t->gameObject().GetComponent<screens::AchievementItemController>());
        return rows;
    }
    // Joins the names in row order, so one comparison covers which rows exist, how many and in
    // what order.
    std::string Names() {
        std::string s;
        for (auto* row : Rows()) s += (s.empty() ? "" : " ") + row->data->StaticData->name;
        return s;
    }
};

TEST_F(AchievementsTest, ReadyAchievementsComeFirstAndClaimingOneRevealsTheNextTier) {
    Press(*ui.AchievementsButton.Get());
    WaitOpen(Screen());
    EXPECT_EQ(Names(), "GiftChest1 MergeWeapons1 ReachWave1");
    screens::AchievementItemController& merge = *Rows()[1];
    EXPECT_EQ(screens::TermOf(*merge.DescriptionText.Get()), "AchMergeWeapons1");
    EXPECT_EQ(merge.ProgressText->text, "10/10") << "progress past the goal reads as the goal";
    EXPECT_FLOAT_EQ(merge.ProgressFill->fillAmount, 1.0f);
    EXPECT_EQ(merge.RewardText->text, "5");
    EXPECT_TRUE(merge.ClaimButton->interactable());
    EXPECT_FALSE(Rows()[2]->ClaimButton->interactable());
    // ReachWave1 stands at 2 of 5, which fills 0.4 of the bar.
    EXPECT_FLOAT_EQ(Rows()[2]->ProgressFill->fillAmount, 0.4f);

    const int crystals = gd.PlayerCrystals();
    Press(*merge.ClaimButton.Get());
    EXPECT_EQ(gd.PlayerCrystals(), crystals + 5);
    // The rows are gathered afresh after the claim. MergeWeapons2 was hidden by the constructor,
    // so its presence shows that the claim revealed it.
    EXPECT_EQ(Names(), "GiftChest1 MergeWeapons2 ReachWave1");
    EXPECT_EQ(
        std::count(outside.begin(), outside.end(), "event achievementClaimed name=MergeWeapons1 category=MergeWeapons"),
        1);
}

TEST_F(AchievementsTest, TheBadgeCountsReadyAchievementsWithinASecond) {
    GameObject& badge = ui.AchievementsBadge->gameObject();
    // Slightly more than one second, so that a badge refreshed once a second has had its turn.
    RunSeconds(1.05f);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(badge.GetComponentInChildren<ui::Label>()->text, "2");
    Set("ReachWave1", AchievementState::ReadyToClaim, 5);
    RunSeconds(1.05f);
    EXPECT_EQ(badge.GetComponentInChildren<ui::Label>()->text, "3");
    // With nothing left to claim, the badge object itself must go inactive.
    for (auto& a : gd.sessionData.Achievements) a.PersistentData->state = AchievementState::Claimed;
    RunSeconds(1.05f);
    EXPECT_FALSE(badge.activeSelf());
}

} // namespace
} // namespace orrivex::screens::test
