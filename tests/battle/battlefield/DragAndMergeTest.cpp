// Dragging ballistas with the pointer: merges, moves, swaps, drops that are refused, the trash, and a
// finger that moves too little to start a drag.
#include "battle/battlefield/BattlefieldFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"

#include "battle/crates/CrateController.h"
#include "battle/slots/SlotController.h"
#include "battle/weapons/WeaponController.h"
#include "engine/Screen.h"
#include "engine/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace orrivex::battle::test {

using core::GameDataController;

using namespace engine;

namespace {
// Merge slots in the courtyard's middle row, and the two platform slots open at level 1.
constexpr int MergeA = 105;
constexpr int MergeB = 106;
constexpr int MergeC = 104;
constexpr int Platform = 203;
} // namespace

TEST_F(BattlefieldTest, TwoLevelSevenBallistasMergeIntoALevelEightOnThePlatformSlot) {
    Build([](GameDataController& gd) {
        Put(gd, 6, Platform);
        Put(gd, 6, MergeA);
        gd.persistentData.playerData.maxMergeLevel = 7;
    });
    Frames(20);
    DragBetween(ScreenOf(*WeaponAt(MergeA)->model.Get()), ScreenOf(*WeaponAt(Platform)->model.Get()));
    ASSERT_TRUE(RunUntil(120, [&] {
        auto merged = WeaponAt(Platform);
        return merged && merged->typeId == 7 && gd().persistentData.WeaponList.size() == 1 &&
               !SlotObject(Platform)->GetComponent<SlotController>()->IsMerging;
    }));
    EXPECT_EQ(WeaponAt(MergeA), nullptr);
    EXPECT_EQ(gd().persistentData.playerData.maxMergeLevel, 8);
    EXPECT_EQ(EventCount("newLevelMerge"), 1);
    Frames(15); // the new ballista's own growth ends a little after the merge's pop
    GameObject* model = WeaponAt(Platform)->model.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 1.0f);
}

// Only the first merge to a level the run has not reached is announced; a drop onto a slot whose
// merge is still running goes back, and does not touch either merging ballista.
TEST_F(BattlefieldTest, OnlyTheFirstMergeToALevelIsNewAndARunningMergeTakesNoThirdBallista) {
    constexpr int Far = 100;
    Build([](GameDataController& gd) {
        gd.persistentData.WeaponList.clear();
        gd.persistentData.playerData.maxMergeLevel = 3;
        Put(gd, 2, MergeA);
        Put(gd, 2, MergeB);
        Put(gd, 2, MergeC);
        Put(gd, 2, Platform);
        Put(gd, 5, Far);
    });
    Frames(20);
    const auto merged = [&](int slot) {
        auto w = WeaponAt(slot);
        return w && w->typeId == 3 && !SlotObject(slot)->GetComponent<SlotController>()->IsMerging;
    };
    DragBetween(ScreenOf(*WeaponAt(MergeA)->model.Get()), ScreenOfSlot(MergeB));
    ASSERT_TRUE(RunUntil(120, [&] { return merged(MergeB); }));
    EXPECT_EQ(gd().persistentData.playerData.maxMergeLevel, 4);
    EXPECT_EQ(EventCount("newLevelMerge"), 1);

    DragBetween(ScreenOf(*WeaponAt(MergeC)->model.Get()), ScreenOfSlot(Platform));
    ASSERT_TRUE(SlotObject(Platform)->GetComponent<SlotController>()->IsMerging);
    const auto third = WeaponAt(Far);
    // Onto the wall slot's pad: the merging ballistas' colliders are off, so the ray meets the slot.
    DragBetween(ScreenOf(*third->model.Get()),
                ScreenOf(SlotObject(Platform)->transform().position() + Vec3(0, 0.1f, 0.5f)));
    EXPECT_EQ(third->slotId, Far) << "back on its own slot";
    ASSERT_TRUE(RunUntil(120, [&] { return merged(Platform); }));
    EXPECT_EQ(EventCount("newLevelMerge"), 1) << "level 4 was reached before";
    EXPECT_EQ(gd().persistentData.playerData.maxMergeLevel, 4);
    Frames(5);
    std::vector<std::pair<int, int>> board;
    for (const auto& w : gd().persistentData.WeaponList) board.emplace_back(w->slotId, w->typeId);
    std::sort(board.begin(), board.end());
    EXPECT_EQ(board, (std::vector<std::pair<int, int>>{{Far, 5}, {MergeB, 3}, {Platform, 3}}));
}

struct DropCase {
    const char* name;
    int draggedType;
    int otherType; // -1: the target slot is empty
    bool otherIsCrate;
    // Where the dragged ballista and the other one end up.
    int draggedEndsOn;
    int otherEndsOn;
};

class DropTest : public BattlefieldTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, EndsWhereTheRulesSay) {
    const DropCase c = GetParam();
    Build([&](GameDataController& gd) {
        Put(gd, c.draggedType, MergeA);
        if (c.otherType >= 0 && !c.otherIsCrate) Put(gd, c.otherType, MergeB);
        gd.persistentData.playerData.maxMergeLevel = 10;
    });
    // A crate saved unopened comes back opened, so the crate is dropped now.
    if (c.otherIsCrate) levels->SpawnCrateAt(MergeB, c.otherType, false);
    Frames(20);
    auto dragged = WeaponAt(MergeA);
    auto other = c.otherType >= 0 ? WeaponAt(MergeB) : nullptr;
    DragBetween(ScreenOf(*dragged->model.Get()), ScreenOfSlot(MergeB));
    Frames(5);
    EXPECT_EQ(dragged->slotId, c.draggedEndsOn);
    if (other) {
        EXPECT_EQ(other->slotId, c.otherEndsOn);
    }
    GameObject* model = dragged->model.Get();
    ASSERT_NE(model, nullptr);
    const SlotController* slot = model->GetComponentInParent<SlotController>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->StaticSlotData.instanceId, c.draggedEndsOn) << "the object follows its record";
    EXPECT_FLOAT_EQ(glm::length(model->transform().localPosition()), 0.0f);
    EXPECT_FALSE(gd().sessionData.isWeaponDragging);
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         ::testing::Values(DropCase{"OntoAnEmptySlotMoves", 2, -1, false, MergeB, -1},
                                           DropCase{"OntoAnotherLevelSwaps", 2, 4, false, MergeB, MergeA},
                                           DropCase{"OntoTheTopLevelSwaps", 59, 59, false, MergeB, MergeA},
                                           DropCase{"OntoAnUnopenedCrateGoesBack", 2, 2, true, MergeA, MergeB}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ballista that came out of a crate is a drop target like any other: moved up onto the wall, where
// the slot under it no longer lies behind its middle on the screen, a finger that lets go over its
// middle, where the player sees it, still merges onto it.
TEST_F(BattlefieldTest, ABallistaFromACrateTakesAMergeDroppedOnIt) {
    Build([](GameDataController& gd) {
        Put(gd, 2, MergeA);
        gd.persistentData.playerData.maxMergeLevel = 10;
    });
    levels->SpawnCrateAt(MergeB, 2, false);
    Frames(20);
    auto crate = WeaponAt(MergeB);
    CrateController* box = rt.scene.FindObjectOfType<CrateController>();
    ASSERT_NE(box, nullptr);
    Tap(ScreenOf(box->gameObject()));
    ASSERT_TRUE(RunUntil(240, [&] { return crate->isCrateOpened && crate->model.Get(); }));
    Frames(5);
    DragBetween(ScreenOf(*crate->model.Get()), ScreenOf(levels->PlacementOf(Platform)->transform().position()));
    Frames(5);
    ASSERT_EQ(crate->slotId, Platform);
    DragBetween(ScreenOf(*WeaponAt(MergeA)->model.Get()), ScreenOf(*crate->model.Get()));
    EXPECT_TRUE(RunUntil(120, [&] {
        auto merged = WeaponAt(Platform);
        return merged && merged->typeId == 3 && gd().persistentData.WeaponList.size() == 1;
    })) << "merged onto the ballista from the crate";
}

TEST_F(BattlefieldTest, AFingerMovingLessThanTheThresholdDoesNotDrag) {
    Build([](GameDataController& gd) { Put(gd, 3, MergeA); });
    Frames(20);
    auto weapon = WeaponAt(MergeA);
    auto* controller = weapon->model->GetComponent<WeaponController>();
    const Vec2 from = ScreenOf(*weapon->model.Get());
    const float h = float(Screen::Instance->height);
    Press(from);
    MoveTo(from + Vec2(0.0f, 0.03f * h));
    EXPECT_TRUE(controller->mouseDown);
    EXPECT_FALSE(controller->dragging);
    MoveTo(from + Vec2(0.0f, 0.04f * h));
    EXPECT_TRUE(controller->dragging) << "past the threshold the drag starts";
    MoveTo(from);
    Release(from);
    EXPECT_EQ(weapon->slotId, MergeA);
    EXPECT_FALSE(controller->dragging);
}

// A ballista on the wall turns to the enemy each frame; it skips the turn only while nothing it is
// taken from has moved, so a turn by something else, a move of the ballista or one of the enemy is
// answered in the next frame.
TEST_F(BattlefieldTest, ABallistaOnTheWallKeepsFacingTheEnemyWhateverMoves) {
    Build([](GameDataController& gd) { Put(gd, 3, Platform); });
    Frames(20);
    auto* controller = WeaponAt(Platform)->model->GetComponent<WeaponController>();
    ASSERT_NE(controller, nullptr);
    GameObject* model = controller->model.Get();
    GameObject* target = controller->target.Get();
    ASSERT_TRUE(model && target);
    if (auto* walk = enemy->gameObject().GetComponentInChildren<SplineFollower>(true)) walk->follow = false;
    const auto facingError = [&] {
        const Vec3 d = target->transform().position() - model->transform().position();
        const float wanted = glm::degrees(std::atan2(d.x, d.z));
        const float off = std::fmod(std::abs(model->transform().eulerAngles().y - wanted), 360.0f);
        return std::min(off, 360.0f - off);
    };
    Frames(2);
    EXPECT_LT(facingError(), 0.01f);
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"the model turned by something else",
         [&] {
             model->transform().SetLocalRotation(math::Euler({0, 90, 0}));
         }},
        {"the ballista moved",
         [&] {
             controller->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
         }},
        {"the enemy moved", [&] { enemy->transform().SetPosition(enemy->transform().position() + Vec3(4, 0, 0)); }},
        {"the model moved on the ballista",
         [&] { model->transform().SetLocalPosition(model->transform().localPosition() + Vec3(1.5f, 0.0f, 0.0f)); }},
        {"the slot under the ballista moved twice",
         [&] {
             Transform* slot = controller->transform().parent();
             ASSERT_NE(slot, nullptr);
             slot->SetPosition(slot->position() + Vec3(0.0f, 0.0f, 2.0f));
             slot->SetPosition(slot->position() + Vec3(-2.0f, 0.0f, 0.0f));
         }},
    };
    for (const auto& [what, move] : moves) {
        move();
        Frames(1);
        EXPECT_LT(facingError(), 0.01f) << what;
    }
}

// A slow device (a phone browser at a few frames a second) hands the game a finger's press and the
// moves after it bunched into few frames. However they fall, a finger that touches a ballista and
// moves on lifts it, and the trash button shows.
struct SlowFrames {
    const char* name;
    int movesWithPress; // of the ten moves, delivered in the frame of the press
    int movesPerFrameAfter;
};

class SlowFramesDragTest : public BattlefieldTest, public ::testing::WithParamInterface<SlowFrames> {};

TEST_P(SlowFramesDragTest, AFingerMovingFromABallistaLiftsIt) {
    const SlowFrames c = GetParam();
    constexpr float SlowDt = 0.055f; // 18 frames a second
    Build([](GameDataController& gd) {
        Put(gd, 3, Platform);
        Put(gd, 2, MergeA);
    });
    rt.RunFrames(20, SlowDt);
    for (int slot : {Platform, MergeA}) {
        SCOPED_TRACE(slot);
        auto* controller = WeaponAt(slot)->model->GetComponent<WeaponController>();
        const Vec2 from = ScreenOf(*WeaponAt(slot)->model.Get());
        const Vec2 step(0.0f, 0.1f * float(Screen::Instance->height) / 10.0f); // a tenth of the screen up
        rt.input.PointerMove(from);
        rt.input.PointerDown(from);
        int sent = 0;
        for (; sent < c.movesWithPress; ++sent) rt.input.PointerMove(from + step * float(sent + 1));
        rt.RunFrames(1, SlowDt);
        while (sent < 10) {
            for (int k = 0; k < c.movesPerFrameAfter && sent < 10; ++k, ++sent)
                rt.input.PointerMove(from + step * float(sent + 1));
            rt.RunFrames(1, SlowDt);
        }
        EXPECT_TRUE(controller->dragging);
        ASSERT_TRUE(gd().sessionData.isWeaponDragging);
        rt.RunFrames(1, SlowDt);
        GameObject* trash = rt.scene.Find("Canvas/MainScreen/TrashButton");
        ASSERT_NE(trash, nullptr);
        EXPECT_TRUE(trash->activeInHierarchy());
        rt.input.PointerUp(from + step * 10.0f);
        rt.RunFrames(2, SlowDt);
        EXPECT_EQ(WeaponAt(slot)->slotId, slot) << "dropped on no slot, it goes back";
    }
}

INSTANTIATE_TEST_SUITE_P(Bunched, SlowFramesDragTest,
                         ::testing::Values(SlowFrames{"OneMoveAFrame", 0, 1}, SlowFrames{"TwoMovesAFrame", 1, 2},
                                           SlowFrames{"TheRestInTheNextFrame", 1, 9},
                                           SlowFrames{"AllMovesWithThePress", 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattlefieldTest, ADragEndingOnTheTrashButtonDeletesTheBallista) {
    Build([](GameDataController& gd) {
        Put(gd, 3, MergeA);
        Put(gd, 1, MergeB);
    });
    Frames(20);
    const double gold = gd().persistentData.playerData.playerGold;
    Ref<GameObject> model = WeaponAt(MergeA)->model.Get();
    const Vec2 from = ScreenOf(*model.Get());
    Press(from);
    MoveTo(from + Vec2(0.0f, 80.0f));
    ASSERT_TRUE(gd().sessionData.isWeaponDragging);
    Frames(1); // the trash button takes the buy button's place
    const Vec2 trash = ScreenOfUi("Canvas/MainScreen/TrashButton");
    MoveTo(trash);
    Release(trash);
    Frames(1);
    EXPECT_EQ(WeaponAt(MergeA), nullptr);
    EXPECT_FALSE(model.Alive());
    EXPECT_NE(WeaponAt(MergeB), nullptr);
    EXPECT_EQ(gd().persistentData.playerData.playerGold, gold) << "no price, no refund";
}

} // namespace orrivex::battle::test

namespace orrivex::battle::test {

// The game quitting in the middle of a drag: the scene goes down root by root, the data controller
// (created first) before the ballista, whose clean-up must not reach the controller it kept.
// (AddressSanitizer reported the use after free; a plain build passes either way.)
TEST_F(BattlefieldTest, QuittingInTheMiddleOfADragTearsDownCleanly) {
    Build([](GameDataController& gd) { Put(gd, 3, MergeA); });
    Frames(20);
    const Vec2 from = ScreenOf(*WeaponAt(MergeA)->model.Get());
    Press(from);
    MoveTo(from + Vec2(0.0f, 80.0f));
    ASSERT_TRUE(gd().sessionData.isWeaponDragging);
    rt.scene.Clear();
    EXPECT_EQ(GameDataController::Instance, nullptr);
}

} // namespace orrivex::battle::test
