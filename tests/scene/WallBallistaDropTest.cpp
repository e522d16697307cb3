// A ballista dragged from the courtyard and let go over the body of an equal one on the wall merges
// into it, wherever on its body the finger is, whether the wall's ballista came with the saved game or
// out of a crate opened on the wall: the camera sees the walkway at a flat angle, so most of a wall
// ballista stands above its slot's own target on the screen and the drop goes by the ballista's box.
#include "GameSceneFixture.h"

#include "battle/crates/CrateController.h"
#include "battle/slots/LevelGenerator.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/ui/UiTraversal.h"

#include <memory>
#include <string>
#include <tuple>

namespace orrivex::scene::test {

using core::GameDataController;

using namespace engine;

namespace {

constexpr int Courtyard = 105;
constexpr int Wall = 204;
constexpr int Type = 2;

// The screen size, whether the wall's ballista comes out of a crate, and how far up its box the finger
// is let go (0 its foot, 1 its top).
using DropCase = std::tuple<std::pair<int, int>, bool, float>;

class WallBallistaDropTest : public GameSceneTest, public ::testing::WithParamInterface<DropCase> {};

std::string NameOf(const ::testing::TestParamInfo<DropCase>& info) {
    const std::pair<int, int> size = std::get<0>(info.param);
    return std::to_string(size.first) + "x" + std::to_string(size.second) +
           (std::get<1>(info.param) ? "_crate" : "_saved") + "_at" +
           std::to_string(int(std::get<2>(info.param) * 100.0f));
}

std::shared_ptr<core::data::v2::WeaponInstance> WeaponAt(int slotId) {
    return GameDataController::Instance->GetWeaponInSlot(slotId);
}

void Put(int typeId, int slotId) {
    auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
    weapon->typeId = typeId;
    weapon->slotId = slotId;
    weapon->isCrateOpened = true;
    GameDataController::Instance->persistentData.WeaponList.push_back(weapon);
}

Vec2 Flat(const Vec3& p) { return {p.x, p.y}; }

} // namespace

TEST_P(WallBallistaDropTest, MergesIntoIt) {
    const auto [size, fromCrate, height] = GetParam();
    Build(size.first, size.second, [fromCrate = fromCrate] {
        Put(Type, Courtyard);
        if (!fromCrate) Put(Type, Wall);
        GameDataController::Instance->persistentData.playerData.maxMergeLevel = 10;
    });
    const auto settle = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ui::UiTraversal::Collect(rt.scene, rt.screen);
            Frames(1);
        }
    };
    settle(20);
    const Camera* camera = Camera::Main(rt.scene);
    ASSERT_NE(camera, nullptr);
    if (fromCrate) {
        GameObject* controller = rt.scene.FindWithTag("GameController");
        auto* levels = controller ? controller->GetComponent<battle::LevelGenerator>() : nullptr;
        ASSERT_NE(levels, nullptr);
        levels->SpawnCrateAt(Wall, Type, false);
        settle(60);
        auto* crate = rt.scene.FindObjectOfType<battle::CrateController>();
        ASSERT_NE(crate, nullptr);
        const auto* box = crate->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        Tap(Flat(camera->WorldToScreenPoint(box->WorldBox().center)));
        settle(180);
        ASSERT_TRUE(WeaponAt(Wall) && WeaponAt(Wall)->isCrateOpened) << "the crate opened";
    }
    auto from = WeaponAt(Courtyard), to = WeaponAt(Wall);
    ASSERT_TRUE(from && to && from->model.Get() && to->model.Get());
    const auto* fromBox = from->model->GetComponent<BoxCollider>();
    const auto* toBox = to->model->GetComponent<BoxCollider>();
    ASSERT_TRUE(fromBox && toBox);
    Vec3 lo, hi;
    toBox->Bounds(lo, hi);
    const Vec2 start = Flat(camera->WorldToScreenPoint(fromBox->WorldBox().center));
    const Vec2 end = Flat(
        camera->WorldToScreenPoint(Vec3((lo.x + hi.x) * 0.5f, glm::mix(lo.y, hi.y, height), (lo.z + hi.z) * 0.5f)));
    rt.input.PointerMove(start);
    rt.input.PointerDown(start);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        rt.input.PointerMove(glm::mix(start, end, float(i) / 10.0f));
        Frames(1);
    }
    rt.input.PointerUp(end);
    Seconds(1.5f);
    auto merged = WeaponAt(Wall);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->typeId, Type + 1) << "let go at " << end.x << ", " << end.y;
    EXPECT_EQ(WeaponAt(Courtyard), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Phones, WallBallistaDropTest,
                         ::testing::Combine(::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                                            ::testing::Bool(), ::testing::Values(0.25f, 0.5f, 0.75f)),
                         NameOf);

} // namespace orrivex::scene::test
