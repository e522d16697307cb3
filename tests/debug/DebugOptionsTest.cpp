/*
 * Checks the debug options against a small scene: weapon clears, the spawn level, the road toggle,
 * the operation list and the frame-rate label. The fixture puts a fake battlefield on an object
 * tagged GameController, where the options' weapon spawns and crate clearing arrive. The options
 * object is shared by the tests, so it is reset before and after each of them.
 */
#include "core/data/PersistentData.h"
#include "core/rules/RulesFixture.h"
#include "debug/options/DebugOptions.h"
#include "debug/options/ShowFps.h"
#include "engine/GameTime.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

namespace orrivex::debug::test {

using core::test::RulesTest;
namespace {

using debug::DebugOptions;
using debug::WeaponClearType;
using namespace engine;

// Stands in for the level generator: records spawns, owns crate objects.
class FakeBattlefield : public Component, public debug::DebugBattlefieldPort {
public:
    void SpawnWeapon(int typeIndex) override { spawned.push_back(typeIndex); }
    void SpawnCrate() override { crates.emplace_back(scene().CreateObject("Crate")); }
    void SpawnGiftChest() override { ++giftChests; }
    void DestroyAllCrates() override {
        // Handles stay in the list after their crates are gone, so a later round of the clear test
        // meets old entries here and must pass over them.
        for (auto& crate : crates)
            if (crate.Get()) scene().Destroy(*crate.Get());
    }
    std::vector<int> spawned;
    std::vector<Ref<GameObject>> crates;
    int giftChests = 0;
};

class DebugOptionsTest : public RulesTest {
protected:
    DebugOptionsTest() {
        auto& controller = rt.scene.CreateObject("GameController");
        controller.tag = "GameController";
        field = &controller.AddComponent<FakeBattlefield>();
        options.Reset();
    }
    ~DebugOptionsTest() override { options.Reset(); }

    // A ballista record with a scene object, on a slot.
    Ref<GameObject> Place(int typeId, int slotId, bool opened) {
        // PlaceWeapon has to append its record, because the next line takes the last one as the
        // weapon just placed. The returned handle lets a test see whether the model went away with
        // its record.
        PlaceWeapon(typeId, slotId);
        auto& record = *gd.persistentData.WeaponList.back();
        record.isCrateOpened = opened;
        GameObject& model = rt.scene.CreateObject("Ballista");
        record.model = model;
        return model;
    }
    std::vector<int> SlotsLeft() const {
        std::vector<int> slots;
        for (const auto& w : gd.persistentData.WeaponList) slots.push_back(w->slotId);
        return slots;
    }

    DebugOptions& options = DebugOptions::Current();
    FakeBattlefield* field = nullptr;
};

// Merge also removes slot 201, which is on a platform but unopened, and so leaves only 200.
// Platform keeps slot 1 although that one is unopened too, and so leaves 0 and 1.
TEST_F(DebugOptionsTest, EachClearRemovesItsSlotsAndEveryCrate) {
    struct Case {
        WeaponClearType type;
        std::vector<int> left;
    };
    // Slots: merge 0 (opened), merge 1 (closed), platform 200 (opened), platform 201 (still in its crate).
    for (const Case& c : {Case{WeaponClearType::Merge, {200}}, Case{WeaponClearType::Platform, {0, 1}},
                          Case{WeaponClearType::All, {}}}) {
        gd.persistentData.WeaponList.clear();
        Ref<GameObject> kept = Place(1, 0, true);
        Place(1, 1, false);
        Ref<GameObject> onPlatform = Place(2, FirstPlatformSlot, true);
        Place(2, FirstPlatformSlot + 1, false);
        field->SpawnCrate();
        Ref<GameObject> crate = field->crates.back();

        options.Clear(c.type);
        // The objects only have to be gone after a frame, not by the time Clear returns.
        Frames(1);
        EXPECT_EQ(SlotsLeft(), c.left) << int(c.type);
        EXPECT_FALSE(crate.Alive()) << int(c.type);
        EXPECT_EQ(onPlatform.Alive(), c.type == WeaponClearType::Merge) << int(c.type);
        EXPECT_EQ(kept.Alive(), c.type == WeaponClearType::Platform) << int(c.type);
    }
}

// The spawned type is the level minus one: 50 gives 49 and 1 gives 0. Setting 0 while the level is
// 50 yields 1, so a value out of range moves to the nearer end instead of being ignored.
TEST_F(DebugOptionsTest, TheSpawnLevelStaysWithinItsRangeAndFiftyGivesTheLastType) {
    options.SetSpawnWeaponLevel(50);
    options.SpawnWeapon();
    options.SetSpawnWeaponLevel(51);
    EXPECT_EQ(options.SpawnWeaponLevel(), 50);
    options.SetSpawnWeaponLevel(0);
    EXPECT_EQ(options.SpawnWeaponLevel(), 1);
    options.SpawnWeapon();
    EXPECT_EQ(field->spawned, (std::vector<int>{49, 0}));
}

TEST_F(DebugOptionsTest, ATogglePressedTwiceRestoresTheObjectItHid) {
    GameObject& road = rt.scene.CreateObject("roadEnv");
    options.ToggleRoadAndHills();
    EXPECT_FALSE(road.activeSelf());
    options.ToggleRoadAndHills(); // no longer findable by name while hidden: the remembered one is used
    EXPECT_TRUE(road.activeSelf());
    options.ToggleProps(); // nothing of that name: nothing happens
}

TEST_F(DebugOptionsTest, TheOperationsComeInTheirPanelOrder) {
    std::vector<std::string> names;
    for (const auto& op : DebugOptions::Operations()) names.push_back(op.name);
    // Stops the test before the indexing below could run past a short list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "SpawnWeapon");
    EXPECT_EQ(names[1], "SpawnCrate");
    EXPECT_EQ(names[2], "SpawnGiftCloud");
    EXPECT_EQ(names.size(), 14u);
}

TEST_F(DebugOptionsTest, TheFrameRateLabelReadsTheRateInItsColour) {
    struct Case {
        float fps;
        std::string text;
        ui::Color color;
    };
    for (const Case& c : {Case{8, "8 FPS", {1, 0, 0, 1}}, Case{25, "25 FPS", {1, 0.92f, 0.016f, 1}},
                          Case{60, "60 FPS", {0, 1, 0, 1}}}) {
        GameObject& object = rt.scene.CreateObject("Fps");
        auto& label = object.AddComponent<ui::Label>();
        auto& fps = object.AddComponent<debug::ShowFps>();
        // One frame more than a second holds: at 8 FPS, 9 frames of 0.125 s make 1.125 s, enough
        // for a full second to be counted.
        rt.RunFrames(int(c.fps) + 1, 1.0f / c.fps);
        EXPECT_EQ(fps.Fps(), c.fps);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.color, c.color);
        rt.scene.Destroy(object);
        Frames(1);
    }
}

} // namespace
} // namespace orrivex::debug::test
