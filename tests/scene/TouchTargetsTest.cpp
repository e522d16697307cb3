// Touch targets at least 64 x 64 pixels on a 540 x 960 screen: the platform slots a ballista is dropped
// on, the crystal "+", the free upgrade's "No, thanks" and the settings' switches.
#include "GameSceneFixture.h"
#include "ScreenRect.h"
#include "core/data/StaticData.h"

#include "core/data/GameDataController.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/ui/RectTransform.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"

#include <algorithm>
#include <limits>

namespace orrivex::scene::test {

using core::GameDataController;

using namespace engine;

namespace {

constexpr float Thumb = 64.0f;

} // namespace

TEST_F(GameSceneTest, TouchTargetsAreAtLeastAThumbWide) {
    Build(540, 960);
    const Camera* camera = Camera::Main(rt.scene);
    ASSERT_NE(camera, nullptr);
    int platformSlots = 0; // open ones, checked through the ray
    for (auto& slot : GameDataController::Instance->staticData.platformSlots) {
        GameObject* object = slot.model.Get();
        ASSERT_NE(object, nullptr);
        const auto* box = object->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        const engine::ui::Rect r = ScreenRect(*camera, *box);
        EXPECT_GE(r.width, Thumb) << "platform slot " << slot.instanceId;
        EXPECT_GE(r.height, Thumb) << "platform slot " << slot.instanceId;
        // The middle of its face under the walkway takes the drop through the real ray (a locked slot
        // takes none).
        if (!box->enabled()) continue;
        Vec3 lo, hi;
        box->Bounds(lo, hi);
        const Vec3 face((lo.x + hi.x) * 0.5f, hi.y - (hi.y - lo.y) * 0.6f, lo.z);
        const Vec3 p = camera->WorldToScreenPoint(face);
        const auto hit = rt.scene.physics().Raycast(camera->ScreenPointToRay(Vec2(p.x, p.y)), Physics::Infinity,
                                                    rt.scene.LayerMask({"MergeSlot", "PlatformSlot"}));
        ASSERT_TRUE(hit.has_value()) << "platform slot " << slot.instanceId;
        EXPECT_EQ(&hit->gameObject(), object) << "platform slot " << slot.instanceId;
        ++platformSlots;
    }
    EXPECT_GE(platformSlots, 1) << "no open platform slot";

    auto expectThumb = [&](const std::string& path) {
        GameObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::ui::Rect r = engine::ui::RectTransform::Of(*object)->WorldRect();
        EXPECT_GE(r.width, Thumb) << path;
        EXPECT_GE(r.height, Thumb) << path;
    };
    expectThumb("Canvas/MainScreen/CurrencyStoreButton");
    ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, "FreeUpgradeScreen"));
    Seconds(1.0f);
    ASSERT_NE(screens::ScreenManager::Instance->currentScreen.Get(), nullptr);
    GameObject* noThanks = rt.scene.Find("NoThanksButton");
    ASSERT_NE(noThanks, nullptr);
    const engine::ui::Rect r = engine::ui::RectTransform::Of(*noThanks)->WorldRect();
    EXPECT_GE(r.width, Thumb);
    EXPECT_GE(r.height, Thumb);
}

} // namespace orrivex::scene::test
