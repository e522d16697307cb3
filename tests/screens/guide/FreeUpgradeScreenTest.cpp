#include "GuideFixture.h"
#include "core/data/PersistentData.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/i18n/Localize.h"
#include "screens/upgrade/FreeUpgradeScreenController.h"

namespace orrivex::screens::test {
namespace {

using namespace engine;
using screens::FreeUpgradeScreenController;

// A crate that notes how it was told to open.
class FakeCrate : public Component, public screens::UpgradeCratePort {
public:
    int typeId = 0;
    std::vector<int> opened;
    int CrateWeaponTypeId() const override { return typeId; }
    // Only notes the request, so the length of the list tells how often the crate was opened and
    // each entry with how many extra levels; 0 stands for an opening without the upgrade.
    void SpawnCrateNextFrame(int extraLevels) override { opened.push_back(extraLevels); }
};

// The level generator's display copies: an empty object per request.
class FakeGenerator : public Component, public screens::WeaponVisualPort {
public:
    std::vector<int> made;
    GameObject* CreateWeaponVisual(int typeId, Vec3 localPosition, GameObject& parent) override {
        made.push_back(typeId);
        GameObject& copy = scene().CreateObject("Visual" + std::to_string(typeId), &parent);
        copy.transform().SetLocalPosition(localPosition);
        return &copy;
    }
};

class FreeUpgradeScreenTest : public GuideTest {
protected:
    FreeUpgradeScreenTest() {
        GameObject& controller = rt.scene.CreateObject("GameController");
        // The generator is not handed to the screen anywhere in this fixture; it hangs on an
        // object with this tag in the same scene.
        controller.tag = "GameController";
        generator = &controller.AddComponent<FakeGenerator>();
        crate = &rt.scene.CreateObject("Crate").AddComponent<FakeCrate>();
        upgrade = &AddScreen<FreeUpgradeScreenController>("FreeUpgradeScreen");
        claim = &AddButton(upgrade->gameObject(), "FreeUpgradeButton", {0.5f, 0.3f});
        claim->onClick.AddListener([this] { upgrade->OnFreeUpgradeButtonClicked(); });
        close = &AddButton(upgrade->gameObject(), "CloseButton", {0.9f, 0.9f}, {60, 60});
        close->onClick.AddListener([this] { upgrade->OnCloseButtonClicked(); });
        upgrade->FreeUpgradeButton = claim;
        upgrade->CurrentLevelText = &AddLabel(upgrade->gameObject(), "CurrentLevelText");
        upgrade->UpgradedLevelText = &AddLabel(upgrade->gameObject(), "UpgradedLevelText");
        Localize::On(*upgrade->CurrentLevelText).SetTerm("FreeUpgradeCurrentLevel");
        Localize::On(*upgrade->UpgradedLevelText).SetTerm("FreeUpgradeUpgradedLevel");
        Frame();
    }

    // Sets the merge record and the crate's type before showing the screen, since the displayed
    // levels depend on both, then waits until it may be closed, because a claim before that is
    // ignored.
    void Open(int crateLevel, int extra, int maxMergeLevel) {
        gd.persistentData.playerData.maxMergeLevel = maxMergeLevel;
        crate->typeId = crateLevel - 1;
        FreeUpgradeScreenController::ShowFreeUpgradeScreen(extra, *crate);
        WaitOpen();
    }
    // Call it only once the screen has been shown: the parameter has to exist to be read.
    std::string Num(ui::Label* label) { return *label->gameObject().GetComponent<Localize>()->Parameter("Num"); }

    FakeGenerator* generator = nullptr;
    FakeCrate* crate = nullptr;
    FreeUpgradeScreenController* upgrade = nullptr;
    screens::GameButton* claim = nullptr;
    screens::GameButton* close = nullptr;
};

TEST_F(FreeUpgradeScreenTest, ShowsTheCratesLevelAndTheUpgradeCappedByTheMergeRecord) {
    struct Case {
        int crate, extra, maxMerge, upgraded;
    };
    // The upgraded level is the crate's level plus the extra ones, at most the merge record: 12 +
    // 3 gives 15, but 18 + 4 would be 22 and stops at 20. With 20 + 2 the crate is at the record
    // already and gains nothing.
    for (const Case c : {Case{12, 3, 20, 15}, Case{18, 4, 20, 20}, Case{20, 2, 20, 20}, Case{1, 2, 5, 3}}) {
        Open(c.crate, c.extra, c.maxMerge);
        EXPECT_EQ(Num(upgrade->CurrentLevelText.Get()), std::to_string(c.crate));
        EXPECT_EQ(Num(upgrade->UpgradedLevelText.Get()), std::to_string(c.upgraded));
        EXPECT_EQ(generator->made.back(), c.upgraded - 1) << "the display copy is of the upgraded type";
        Escape();
        WaitAllClosed();
    }
}

TEST_F(FreeUpgradeScreenTest, ClaimingOpensTheCrateWithTheExtraLevelsOnce) {
    Open(12, 3, 20);
    GameObject* copy = upgrade->UpgradedLevelWeapon.Get();
    ASSERT_NE(copy, nullptr);
    const Quat before = copy->transform().rotation();
    Seconds(1.0f);
    EXPECT_NE(copy->transform().rotation(), before) << "the display copy turns";

    Tap(claim->gameObject());
    // The second tap comes while the first claim is being carried out and must not open the crate
    // again or log a second reward.
    Tap(claim->gameObject());
    WaitAllClosed();
    Frame();
    EXPECT_EQ(crate->opened, std::vector<int>{3});
    EXPECT_EQ(events, std::vector<std::string>{"freeUpgradeVipRewarded"});
    EXPECT_FALSE(upgrade->UpgradedLevelWeapon.Get()) << "the display copy goes with the screen";
}

TEST_F(FreeUpgradeScreenTest, EveryOtherWayOutOpensTheCrateAsItWas) {
    Open(12, 3, 20);
    Escape();
    WaitAllClosed();
    EXPECT_EQ(crate->opened, std::vector<int>{0});

    // Only the crate's list is emptied between the two ways out. The analytics list runs on, so
    // its single entry at the end also proves that the back key logged nothing.
    crate->opened.clear();
    Open(12, 3, 20);
    Tap(close->gameObject());
    WaitAllClosed();
    EXPECT_EQ(crate->opened, std::vector<int>{0});
    EXPECT_EQ(events, std::vector<std::string>{"screenClosed closedFrom=button"});
}

TEST_F(FreeUpgradeScreenTest, AClaimDuringTheOpeningAnimationIsIgnored) {
    // Does the work of Open() by hand, without its wait, so that the claim falls into the opening
    // animation. Type 11 is a crate of level 12.
    gd.persistentData.playerData.maxMergeLevel = 20;
    crate->typeId = 11;
    FreeUpgradeScreenController::ShowFreeUpgradeScreen(3, *crate);
    Frame();
    ASSERT_FALSE(manager->ScreenClosable);
    upgrade->OnFreeUpgradeButtonClicked();
    WaitOpen();
    EXPECT_TRUE(crate->opened.empty());
    EXPECT_TRUE(Shown(*upgrade));
}

} // namespace
} // namespace orrivex::screens::test
