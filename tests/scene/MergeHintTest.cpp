// The pointing hand's merge suggestion in the game's scene: after 15 s without a drag it points from one
// ballista to another of the same level, choosing the highest such pair, the first of equals in saved
// order, never for two wall ballistas nor for a pair already at the highest level.
#include "GameSceneFixture.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "engine/ui/RectTransform.h"
#include "screens/hand/HandController.h"

#include <string>
#include <utility>
#include <vector>

namespace orrivex::scene::test {

using battle::HandState;
using core::GameDataController;
using screens::HandController;
using namespace engine;

namespace {

constexpr int Top = -1; // stands for the highest ballista type

struct Case {
    const char* what;
    std::vector<std::pair<int, int>> saved; // (slot, type) in saved order
    int from = 0, to = 0;                   // the suggested drag; 0 for none
};

} // namespace

class MergeHintTest : public GameSceneTest {};

TEST_F(MergeHintTest, PointsFromTheRightBallistaToItsPartner) {
    const std::vector<Case> cases{
        {"the higher of two pairs", {{100, 1}, {101, 1}, {102, 4}, {103, 4}}, 102, 103},
        {"the first of two equal pairs", {{104, 3}, {105, 3}, {100, 3}, {101, 3}}, 104, 105},
        {"a wall ballista's partner on the grid", {{100, 2}, {200, 2}}, 200, 100},
        {"two wall ballistas", {{200, 2}, {201, 2}}},
        {"a pair at the highest level", {{100, Top}, {101, Top}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.scene.Clear();
        Build(540, 960, [&] {
            auto& gd = *GameDataController::Instance;
            gd.persistentData.playerData.playerLevel = 30;
            // A wave whose boss is far beyond these ballistas, so the call-boss hint keeps away.
            gd.persistentData.enemyData.enemyLevel = 60;
            gd.persistentData.playerData.maxMergeLevel = int(gd.staticData.weapons.size());
            gd.persistentData.WeaponList.clear();
            for (const auto& [slot, type] : c.saved) {
                auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
                weapon->isCrateOpened = true;
                weapon->slotId = slot;
                weapon->typeId = type == Top ? int(gd.staticData.weapons.size()) - 1 : type;
                gd.persistentData.WeaponList.push_back(weapon);
            }
        });
        HandController* hand = HandController::Instance;
        ASSERT_NE(hand, nullptr);
        Seconds(14.0f);
        ASSERT_EQ(hand->handState, HandState::Inactive) << "too early";
        const bool shown = rt.RunUntil(int(2.0f / Dt), Dt, [&] { return hand->handState != HandState::Inactive; });
        if (c.from == 0) {
            // The placement hint may come instead.
            EXPECT_NE(hand->handState, HandState::MergeWeapons);
            continue;
        }
        ASSERT_TRUE(shown);
        ASSERT_EQ(hand->handState, HandState::MergeWeapons);
        auto& gd = *GameDataController::Instance;
        const Vec2 size = hand->interfaceRect->size();
        const Vec2 from = hand->GetTargetViewportPosition(*gd.GetWeaponInSlot(c.from)->model.Get()) * size;
        const Vec2 to = hand->GetTargetViewportPosition(*gd.GetWeaponInSlot(c.to)->model.Get()) * size;
        const auto* handRect = ui::RectTransform::Of(hand->transform().Find("Hand")->gameObject());
        ASSERT_NE(handRect, nullptr);
        const Vec2 at = handRect->anchoredPosition();
        EXPECT_LT(glm::length(at - from), 1.0f) << "starts at (" << at.x << ", " << at.y << "), not at slot " << c.from;
        EXPECT_GT(glm::length(at - to), 10.0f);
    }
}

} // namespace orrivex::scene::test
