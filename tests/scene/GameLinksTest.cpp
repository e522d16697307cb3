// The links between the game's parts resolve in the scene the program builds, and a broken one is
// named when the scene is put together rather than discovered as a feature that quietly does nothing.
#include "GameSceneFixture.h"

#include "core/util/SceneLookup.h"
#include "scene/GameLinks.h"
#include "scene/battlefield/BattlefieldBridges.h"
#include "services/ads/AdManager.h"

#include <algorithm>

namespace orrivex::scene::test {

using services::AdManager;

using namespace engine;

namespace {

std::string Listed() {
    std::string all;
    for (const std::string& m : core::util::MissingObjects()) all += "\n  " + m;
    return all;
}

bool Missing(const std::string& entry) {
    const auto& list = core::util::MissingObjects();
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

TEST_F(GameSceneTest, EveryLinkBetweenThePartsResolvesInTheBuiltScene) {
    core::util::ClearMissingObjects();
    Build();
    EXPECT_TRUE(core::util::MissingObjects().empty()) << "not resolved:" << Listed();
    Frames(2);
    EXPECT_EQ(scene::CheckGameLinks(true), 0) << Listed();
}

// A part taken out of the scene is named: the port it answered, where it was looked for, and the
// single object whose Instance is gone.
TEST_F(GameSceneTest, ALinkThatDoesNotResolveIsNamed) {
    Build();
    ASSERT_EQ(scene::CheckGameLinks(true), 0) << Listed();
    auto* shop = rt.scene.FindObjectOfType<scene::WeaponShopBridge>(true);
    auto* ads = rt.scene.FindObjectOfType<AdManager>(true);
    ASSERT_TRUE(shop && ads);
    rt.scene.Destroy(*shop);
    rt.scene.Destroy(*ads);
    Frames(1);
    core::util::ClearMissingObjects();
    EXPECT_GE(scene::CheckGameLinks(true), 4) << Listed();
    for (const char* entry :
         {"GameController: orrivex::screens::WeaponShopPort", "GameController: orrivex::screens::TutorialFieldPort",
          "scene: orrivex::core::AdAvailabilityPort", "Instance: orrivex::services::AdManager"})
        EXPECT_TRUE(Missing(entry)) << entry << " in" << Listed();
}

} // namespace orrivex::scene::test
