// The gift chest flies where a player sees it: over the road and the meadow, under the top bar of the
// heads-up display and above the wall, for several seconds at 540 x 960 and at 1080 x 2340.
#include "GameSceneFixture.h"

#include "debug/options/DebugOptions.h"
#include "engine/Camera.h"

namespace orrivex::scene::test {

using namespace engine;

class GiftChestFlightTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GiftChestFlightTest, TheChestStaysInViewForSeveralSeconds) {
    const auto [width, height] = GetParam();
    Build(width, height);
    debug::DebugOptions::Current().SpawnGiftCloud();
    Frames(1);
    const Camera* camera = Camera::Main(rt.scene);
    ASSERT_NE(camera, nullptr);
    // The top bar (currencies, level) takes the top 150 of 960 units; the wall's top edge is below.
    const float scale = std::sqrt(float(width) / 540.0f * float(height) / 960.0f);
    const float topBar = float(height) - 150.0f * scale;
    const float wallTop = camera->WorldToScreenPoint(Vec3(0.0f, 0.0f, 0.0f)).y;
    int inView = 0, frames = 0;
    for (; frames < 60 * 30; ++frames) {
        GameObject* chest = rt.scene.Find("GiftChest");
        if (!chest) break;
        // The chest's middle; its balloon is above it.
        const Vec3 p = camera->WorldToScreenPoint(chest->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
        if (p.z > 0.0f && p.x > 0.0f && p.x < float(width) && p.y > wallTop && p.y < topBar) ++inView;
        Frames(1);
    }
    EXPECT_GE(float(inView) * Dt, 4.0f) << "in view for " << float(inView) * Dt << " s of " << float(frames) * Dt
                                        << " s";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GiftChestFlightTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}));

} // namespace orrivex::scene::test
