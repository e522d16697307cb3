// The enemy's walk shows below the interface's top bar: on a 540 x 960 phone the camera would put the
// far end of the road, where every enemy starts, behind the level badge and the experience bar; a
// tall phone shows it either way. Checked with the real enemy placed along its road.
#include "GameSceneFixture.h"
#include "ScreenRect.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SplineFollower.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"
#include "scene/interface/MainInterface.h"

#include <algorithm>
#include <limits>

namespace orrivex::scene::test {

using namespace engine;

namespace {

bool Meet(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RoadBelowTopBarTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

} // namespace

TEST_P(RoadBelowTopBarTest, TheEnemyWalksBelowTheTopBar) {
    {
        const auto [width, height] = GetParam();
        Build(width, height);
        for (int frame = 0; frame < 3; ++frame) {
            ui::UiTraversal::Collect(rt.scene, rt.screen); // as a frame is drawn: the canvas fits the screen
            Frames(1);
        }
        const Camera* camera = Camera::Main(rt.scene);
        GameObject* hud = Object("Canvas/MainScreen");
        GameObject* models = Object("Battlefield/Enemy/EnemyModels");
        GameObject* collider = Object("Battlefield/Enemy/Collider");
        ASSERT_TRUE(camera && hud && models && collider);
        auto* road = models->GetComponent<SplineFollower>();
        const auto* box = collider->GetComponent<Collider>();
        ASSERT_TRUE(road && box);
        ASSERT_TRUE(models->activeInHierarchy()) << "the enemy walks once the tutorial is done";

        ui::Rect bar = ui::Rect::MinMax(Vec2(std::numeric_limits<float>::max()), Vec2(0.0f));
        for (const char* name : TopBarElements) {
            Transform* element = hud->transform().Find(name);
            ASSERT_NE(element, nullptr) << name;
            const ui::Rect r = ui::RectTransform::Of(element->gameObject())->WorldRect();
            bar = ui::Rect::MinMax(glm::min(bar.min(), r.min()), glm::max(bar.max(), r.max()));
        }
        ASSERT_GT(bar.height, 0.0f);
        ASSERT_LT(bar.y, float(height)) << "the bar stands at the top of the screen";

        // From the start of the road to the wall, a step at a time; the collider follows the figure.
        for (int step = 0; step <= 40; ++step) {
            road->SetPercent(float(step) / 40.0f);
            Frames(1);
            const ui::Rect enemy = ScreenRect(*camera, *box);
            EXPECT_FALSE(Meet(enemy, bar))
                << width << "x" << height << " at " << step * 100 / 40 << " % of the road: the enemy's top at "
                << enemy.y + enemy.height << " px, the bar's bottom at " << bar.y << " px";
            EXPECT_GT(enemy.y + enemy.height, 0.0f) << width << "x" << height << " at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, RoadBelowTopBarTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace orrivex::scene::test
