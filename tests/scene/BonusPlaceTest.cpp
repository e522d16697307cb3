// A bonus boost offer at rest on the right edge leaves the wall's ballistas to the player: its button
// (at the top of its pulse) covers no ballista on a platform slot, nor the level number over it, so
// it neither hides them nor takes the taps and drags meant for them; nor does it cover the display's
// other buttons, and the development builds' frame-rate label stays off it.
#include "GameSceneFixture.h"

#include "battle/weapons/WeaponController.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/GameButton.h"
#include "services/bonus/BonusAdButtonController.h"
#include "services/bonus/BonusAdManager.h"

#include <algorithm>
#include <limits>

namespace orrivex::scene::test {

using core::GameDataController;
using namespace engine;

namespace {

struct Box {
    Vec2 lo, hi;
    bool Meets(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

Box OnScreen(const Camera& camera, Vec3 lo3, Vec3 hi3) {
    Box b{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? hi3.x : lo3.x, i & 2 ? hi3.y : lo3.y, i & 4 ? hi3.z : lo3.z);
        const Vec3 p = camera.WorldToScreenPoint(corner);
        b.lo = glm::min(b.lo, Vec2(p.x, p.y));
        b.hi = glm::max(b.hi, Vec2(p.x, p.y));
    }
    return b;
}

} // namespace

class BonusPlaceTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BonusPlaceTest, TheOfferCoversNoBallistaOnTheWall) {
    const auto [width, height] = GetParam();
    // Every platform slot open and manned by the biggest ballista.
    Build(width, height, [] {
        auto& save = GameDataController::Instance->persistentData;
        save.playerData.playerLevel = 30;
        save.WeaponList.clear();
        for (const auto& slot : GameDataController::Instance->staticData.platformSlots) {
            auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
            weapon->isCrateOpened = true;
            weapon->slotId = slot.instanceId;
            weapon->typeId = int(GameDataController::Instance->staticData.weapons.size()) - 1;
            save.WeaponList.push_back(weapon);
        }
    });
    const Camera* camera = Camera::Main(rt.scene);
    ASSERT_NE(camera, nullptr);
    auto* bonus = rt.scene.FindObjectOfType<orrivex::services::BonusAdManager>(true);
    ASSERT_NE(bonus, nullptr);
    bonus->hooks.adBonusOnBossGroup = [] { return 1; };
    bonus->OnBossSpawned();
    Seconds(1.0f);
    GameObject* shown = nullptr;
    for (const auto& ref : bonus->bonusAdButtons)
        if (ref.Get() && ref->activeInHierarchy()) shown = ref.Get();
    ASSERT_NE(shown, nullptr) << "no offer was shown";
    // The button at rest, grown to the top of its pulse about its centre.
    const ui::Rect r = ui::RectTransform::Of(*shown)->WorldRect();
    const float grow = 1.2f / std::max(shown->transform().localScale().x, 0.01f);
    const Vec2 c = r.center(), half = Vec2(r.width, r.height) * 0.5f * grow;
    const Box button{c - half, c + half};

    int onWall = 0;
    for (auto* weapon : rt.scene.FindObjectsOfType<battle::WeaponController>()) {
        if (!weapon->IsOnPlatformAnchor()) continue;
        ++onWall;
        const auto* box = weapon->gameObject().GetComponentInChildren<BoxCollider>();
        ASSERT_NE(box, nullptr);
        Vec3 lo, hi;
        box->Bounds(lo, hi);
        const Box ballista = OnScreen(*camera, lo, hi);
        EXPECT_FALSE(ballista.Meets(button))
            << "the offer covers the ballista at x " << weapon->transform().position().x;
        if (const auto* label = weapon->gameObject().GetComponentInChildren<TextLabel3D>()) {
            // The number's box: a letter high, two digits wide.
            const Vec3 at = label->anchor();
            const Vec3 p = camera->WorldToScreenPoint(at);
            const Vec3 up = camera->WorldToScreenPoint(at + Vec3(0, label->size, 0));
            const float h = std::max(std::abs(up.y - p.y), label->minPixelHeight);
            const Box number{Vec2(p.x - h, p.y - h * 0.5f), Vec2(p.x + h, p.y + h * 0.5f)};
            EXPECT_FALSE(number.Meets(button))
                << "the offer covers the level over the ballista at x " << weapon->transform().position().x;
        }
    }
    EXPECT_EQ(onWall, int(GameDataController::Instance->staticData.platformSlots.size()));

    // Nor does it cover the display's other buttons (the crystal store's "+" above it).
    GameObject* hud = Object("Canvas/MainScreen");
    ASSERT_NE(hud, nullptr);
    for (auto* other : hud->GetComponentsInChildren<screens::GameButton>()) {
        GameObject& o = other->gameObject();
        if (o.GetComponent<orrivex::services::BonusAdButtonController>()) continue;
        const ui::Rect q = ui::RectTransform::Of(o)->WorldRect();
        EXPECT_FALSE(button.Meets(Box{{q.x, q.y}, {q.x + q.width, q.y + q.height}})) << "the offer covers " << o.name;
    }
    // Nor does the development builds' frame-rate label lie over the offer.
    GameObject* fps = Object("Canvas/MainScreen/FpsLabel");
    ASSERT_NE(fps, nullptr);
    const ui::Rect f = ui::RectTransform::Of(*fps)->WorldRect();
    EXPECT_FALSE(button.Meets(Box{{f.x, f.y}, {f.x + f.width, f.y + f.height}})) << "the frame rate covers the offer";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BonusPlaceTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}));

} // namespace orrivex::scene::test
