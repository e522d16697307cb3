// A bonus boost offer slides in from beyond the right edge of the screen and comes to rest on it.
#include "GameSceneFixture.h"

#include "engine/ui/RectTransform.h"
#include "services/bonus/BonusAdManager.h"

namespace orrivex::scene::test {

using namespace engine;

class BonusSlideTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BonusSlideTest, ABonusOfferSlidesInFromTheRightEdge) {
    const auto [width, height] = GetParam();
    {
        Build(width, height);
        auto* bonus = rt.scene.FindObjectOfType<orrivex::services::BonusAdManager>(true);
        ASSERT_NE(bonus, nullptr);
        bonus->hooks.adBonusOnBossGroup = [] { return 1; };
        bonus->OnBossSpawned();
        std::vector<float> lefts, centres; // the shown button's left edge and pivot, frame by frame
        float right = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            for (const auto& ref : bonus->bonusAdButtons) {
                GameObject* button = ref.Get();
                if (!button || !button->activeInHierarchy()) continue;
                const engine::ui::Rect r = engine::ui::RectTransform::Of(*button)->WorldRect();
                lefts.push_back(r.x);
                centres.push_back(button->transform().position().x); // the pivot: the pulse leaves it in place
                right = r.x + r.width;
            }
        }
        ASSERT_GE(lefts.size(), 10u) << "no offer was shown";
        EXPECT_GE(lefts.front(), float(width)) << "the offer appears on screen instead of sliding in";
        for (size_t i = 1; i < centres.size(); ++i) EXPECT_LE(centres[i], centres[i - 1]) << "frame " << i;
        EXPECT_LT(right, float(width)) << "at rest the offer is not wholly on screen";
        EXPECT_GT(right, float(width) * 0.8f) << "at rest the offer is not at the right edge";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BonusSlideTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}));

} // namespace orrivex::scene::test
