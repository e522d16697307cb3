// The debug options' scenery toggles act on the game scene's own scenery.
#include "GameSceneFixture.h"

#include "debug/options/DebugOptions.h"

namespace orrivex::scene::test {

using debug::DebugOptions;

TEST_F(GameSceneTest, EachSceneryToggleHidesAndRestoresItsPartOfTheBattlefield) {
    Build();
    struct Case {
        void (DebugOptions::*toggle)();
        const char* part; // a drawn object of the scenery the toggle stands for
    };
    for (const Case& c : {Case{&DebugOptions::ToggleRoadAndHills, "Battlefield/Scenery/roadEnv/Road"},
                          Case{&DebugOptions::ToggleProps, "Battlefield/Scenery/Outside Props/Plants"},
                          Case{&DebugOptions::ToggleAllCastle, "Battlefield/Castle/EnvironmentDesign1/Wall"},
                          Case{&DebugOptions::ToggleCastleGround, "Battlefield/Castle/terrainCut/Courtyard"}}) {
        engine::GameObject* part = Object(c.part);
        ASSERT_NE(part, nullptr) << c.part;
        ASSERT_TRUE(part->activeInHierarchy()) << c.part;
        (DebugOptions::Current().*c.toggle)();
        EXPECT_FALSE(part->activeInHierarchy()) << c.part;
        (DebugOptions::Current().*c.toggle)();
        EXPECT_TRUE(part->activeInHierarchy()) << c.part;
    }
}

} // namespace orrivex::scene::test
