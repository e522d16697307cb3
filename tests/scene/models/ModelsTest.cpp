// The procedural models keep the names and hierarchies the battlefield's logic finds by path, their
// animators have the states, triggers and events the logic fires, and their looks differ and grow
// where the game promises it.
#include "engine/EngineFixture.h"

#include "battle/effects/ObjectLifetimeController.h"
#include "battle/effects/ParticleAttraction.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/models/BallistaLook.h"
#include "scene/models/EnemyLook.h"
#include "scene/models/FigureRig.h"
#include "scene/models/Models.h"

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace orrivex::scene::test {

using battle::ObjectLifetimeController;
using battle::ParticleAttraction;
namespace {

using namespace engine;
namespace models = scene::models;

// Keeps the name of each animation event in the order heard, so a test can compare the whole list
// and catch a wrong name and a repeated event with one check. The tests add it to the object that
// holds the Animator.
struct EventRecorder : Component {
    std::vector<std::string> heard;
    void OnAnimationEvent(const std::string& name) override { heard.push_back(name); }
};

// World-space bounds of every mesh under an object, inactive parts included.
Bounds WorldBounds(const GameObject& root) {
    // The box starts inside out, so the first corner replaces both ends. A root without any mesh
    // comes back with its minimum above its maximum.
    Bounds out{Vec3(1e9f), Vec3(-1e9f)};
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        const Bounds& b = r->mesh->bounds();
        const Mat4& m = r->transform().localToWorldMatrix();
        // The bits of i pick a corner: i = 5 (binary 101) takes the maximum x, the minimum y and
        // the maximum z. Only the corners of each mesh's own box are transformed, not its
        // vertices, so a tilted part can give a box larger than its real outline.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
            const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
            out.min = glm::min(out.min, w);
            out.max = glm::max(out.max, w);
        }
    }
    return out;
}

// What a model is made of: its geometry (vertices, size) and its colours, rounded so that float noise
// does not make two equal looks differ.
std::string Signature(const GameObject& root, bool withColours) {
    // Equal signatures do not prove equal looks, since totals hide how the parts are arranged, but
    // different signatures do mean different looks. That is the direction the tests rely on.
    size_t vertices = 0;
    Vec4 colour(0.0f);
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        vertices += r->mesh->vertexCount();
        // Summed over every vertex, so the amount of a colour counts as well as its shade. These
        // are the colours stored in the mesh; a tint set on a material does not enter the
        // signature.
        for (const Vec4& c : r->mesh->colors) colour += c;
    }
    const Vec3 size = WorldBounds(root).size();
    std::ostringstream s;
    // Sizes are written in hundredths, so a width of 1.234 becomes 123. The spaces keep
    // neighbouring numbers apart: without them 12 and 3 would read the same as 1 and 23.
    s << vertices << ' ' << std::lround(size.x * 100) << ' ' << std::lround(size.y * 100) << ' '
      << std::lround(size.z * 100);
    if (withColours) s << ' ' << std::lround(colour.r) << ' ' << std::lround(colour.g) << ' ' << std::lround(colour.b);
    return s.str();
}

// Adds nothing to the engine fixture, whose scene and frame helpers the tests use.
class ModelsTest : public engine::test::EngineTest {};

// ---- Ballistas ------------------------------------------------------------------------------------

TEST_F(ModelsTest, BallistaHasTheHierarchyTheLogicFindsByPath) {
    // With tiers of five levels, 1 and 26 open a tier, 50 and 60 close one and 7 lies inside one.
    for (int level : {1, 7, 26, 50, 60}) {
        SCOPED_TRACE(level);
        GameObject& root = models::BuildBallista(scene, level, nullptr);
        // The model is taken by position as the first child, so this has to stop the test before
        // GetChild is called on an empty root.
        ASSERT_GE(root.transform().childCount(), 2);
        GameObject& model = root.transform().GetChild(0)->gameObject();
        EXPECT_NE(model.transform().Find("ROOT"), nullptr);
        EXPECT_EQ(model.transform().Find("ROOT")->localPosition(), Vec3(0.0f));
        Transform* arrow = model.transform().Find("ROOT/BASE/BOLT/Arrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_GE(arrow->childCount(), 1);
        // The logic copies the arrow's children onto a bolt's, one by one.
        GameObject& bolt = models::BuildBallistaBolt(scene, level, nullptr);
        EXPECT_EQ(arrow->childCount(), bolt.transform().childCount());

        auto* animator = model.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_FALSE(animator->clips().empty());
        // The position of the clip is checked, not just its presence: putting another clip ahead
        // of "Shoot" in the builder fails here.
        EXPECT_EQ(animator->clips().front()->name, "Shoot");
        for (const char* state : {"Idle", "Shoot", "MergeLeft", "MergeRight"})
            EXPECT_TRUE(animator->HasState(0, Animator::StringToHash(state))) << state;

        // The label hangs from the root and not from the model, so turning the model towards a
        // target does not turn the number with it.
        Transform* label = root.transform().Find("WeaponTextContainer");
        ASSERT_NE(label, nullptr);
        auto* text = label->gameObject().GetComponentInChildren<TextLabel3D>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, std::to_string(level));
        EXPECT_NE(root.GetComponent<BoxCollider>(), nullptr);
    }
}

// A launched bolt takes the world rotation of the arrow's first child with its z angle set to -90 and
// flies along its up axis: that must be where the ballista points, whichever way it has turned.
TEST_F(ModelsTest, LaunchedBoltFliesWhereTheBallistaPoints) {
    GameObject& root = models::BuildBallista(scene, 12, nullptr);
    Transform& model = root.transform().GetChild(0)->gameObject().transform();
    Transform* shaft = model.Find("ROOT/BASE/BOLT/Arrow")->GetChild(0);
    for (float yaw : {0.0f, 35.0f, 90.0f, 200.0f, 315.0f}) {
        SCOPED_TRACE(yaw);
        model.SetLocalEulerAngles(Vec3(0, yaw, 0));
        // Only z is replaced, so the direction of flight has to come entirely from the x and y
        // angles of the shaft. A change to how the arrow is nested or turned inside the model can
        // break this even when the ballista looks right.
        Vec3 e = shaft->eulerAngles();
        e.z = -90.0f;
        const Vec3 flight = math::Euler(e) * math::Up;
        // The dot product of two unit vectors is 1 only when they point the same way; the
        // tolerance of 1e-4 allows them to be about 0.8 degrees apart.
        EXPECT_NEAR(glm::dot(flight, model.forward()), 1.0f, 1e-4f);
    }
}

TEST_F(ModelsTest, EveryBallistaLevelLooksDifferent) {
    std::set<std::string> looks;
    for (int level = 1; level <= models::BallistaLevelCount; ++level) {
        GameObject& root = models::BuildBallista(scene, level, nullptr);
        // A set drops repeats, so its size reaches the number of levels only if no two signatures
        // are equal.
        looks.insert(Signature(root, true));
        scene.Destroy(root);
    }
    EXPECT_EQ(int(looks.size()), models::BallistaLevelCount);
}

// Within a tier each level is at least as big as the one before; across tiers the same step grows;
// and even the largest fits between two platform slots (2.4 apart) at the 1.2 scale it stands at.
TEST_F(ModelsTest, BallistasGrowWithTheirLevel) {
    // One entry more than there are levels, so that a level is its own index; entry 0 is never
    // read.
    std::vector<Vec3> size(size_t(models::BallistaLevelCount + 1));
    for (int level = 1; level <= models::BallistaLevelCount; ++level) {
        GameObject& root = models::BuildBallista(scene, level, nullptr);
        size[size_t(level)] = WorldBounds(root).size();
        scene.Destroy(root);
    }
    auto volume = [&](int level) {
        // This is the volume of the bounding box, so a longer bow or a taller base counts as
        // growth even if little geometry is added.
        const Vec3& s = size[size_t(level)];
        return s.x * s.y * s.z;
    };
    for (int level = 2; level <= models::BallistaLevelCount; ++level) {
        SCOPED_TRACE(level);
        // Level 6 gives 5 % 5 = 0 and is skipped: it opens a tier and may be smaller than level 5.
        // Level 7 gives 1 and is compared with level 6.
        if ((level - 1) % 5 != 0) {
            EXPECT_GE(volume(level), volume(level - 1));
        }
        // Compares the same step one tier down, such as 6 with 1 or 12 with 7, and here equal
        // volumes are not enough. The first tier has nothing below it.
        if (level > 5) {
            EXPECT_GT(volume(level), volume(level - 5));
        }
        // At the 1.2 scale this limits the unscaled width to less than 2.0.
        EXPECT_LT(size[size_t(level)].x * 1.2f, 2.4f);
    }
    EXPECT_GT(volume(models::BallistaLevelCount), 2.0f * volume(1));
}

// ---- Enemies --------------------------------------------------------------------------------------

TEST_F(ModelsTest, EnemyHasTheModelsSkeletonColliderAndAura) {
    for (int index : {0, 17, 43}) {
        SCOPED_TRACE(index);
        GameObject& enemy = models::BuildEnemy(scene, index, nullptr);
        EXPECT_TRUE(enemy.CompareTag("Enemy"));
        // This local hides the namespace alias of the same name, yet models::EnemyModelCount below
        // still compiles, because a name before :: is looked up only among namespaces, types and
        // templates.
        Transform* models = enemy.transform().Find("EnemyModels");
        ASSERT_NE(models, nullptr);
        // The order of the children matters: the figures come first, so that an index selects one
        // directly, then "Hips" at index EnemyModelCount, then one more child.
        ASSERT_EQ(models->childCount(), models::EnemyModelCount + 2);
        EXPECT_EQ(models->GetChild(models::EnemyModelCount)->gameObject().name, "Hips");
        for (int i = 0; i < models::EnemyModelCount; ++i)
            EXPECT_EQ(models->GetChild(i)->gameObject().activeSelf(), i == index) << i;
        EXPECT_NE(models->gameObject().GetComponent<Animator>(), nullptr);

        Transform* collider = enemy.transform().Find("Collider");
        ASSERT_NE(collider, nullptr);
        auto* box = collider->gameObject().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(enemy.transform().Find("Collider/Target"), nullptr);
        EXPECT_NE(enemy.transform().Find("Collider/CoinBlastContainer"), nullptr);
        Transform* aura = enemy.transform().Find("BossBuff");
        ASSERT_NE(aura, nullptr);
        // The aura starts switched off, which is why the search for its particle systems has to
        // include inactive objects.
        EXPECT_FALSE(aura->gameObject().activeSelf());
        EXPECT_FALSE(aura->gameObject().GetComponentsInChildren<ParticleSystem>(true).empty());
    }
}

// Every figure differs from every other, and not only in colour: each body plan has an outline of its
// own, and the schemes of a plan change what the figure carries.
TEST_F(ModelsTest, EnemyFiguresAreDistinct) {
    std::set<std::string> withColour, outlines;
    for (int i = 0; i < models::EnemyModelCount; ++i) {
        GameObject& figure = models::BuildEnemyFigure(scene, i, nullptr);
        withColour.insert(Signature(figure, true));
        outlines.insert(Signature(figure, false));
        scene.Destroy(figure);
    }
    EXPECT_EQ(int(withColour.size()), models::EnemyModelCount);
    // Outlines may repeat for up to a quarter of the figures. The division is in whole numbers, so
    // a count of 10 would ask for 7.
    EXPECT_GE(int(outlines.size()), models::EnemyModelCount * 3 / 4);
}

// Standing at rest, every figure has its feet on the ground and is about as tall as the logic's scale
// expects (about 11 units at scale 10).
TEST_F(ModelsTest, EnemyFiguresStandOnTheGround) {
    for (int i = 0; i < models::EnemyModelCount; ++i) {
        SCOPED_TRACE(i);
        GameObject& figure = models::BuildEnemyFigure(scene, i, nullptr);
        const Bounds b = WorldBounds(figure);
        // No frame has run, so this is the pose the builder leaves. The height comes from box
        // corners, so a tilted foot can reach lower here than its vertices do.
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f);
        // 11 units at scale 10 is 1.1 unscaled, which lies between the two limits.
        EXPECT_GT(b.size().y, 0.8f);
        EXPECT_LT(b.size().y, 1.5f);
        scene.Destroy(figure);
    }
}

// The logic fires these triggers; each hit must reach its clip and strike the castle once.
TEST_F(ModelsTest, EnemyHitsSendTheirImpactEvent) {
    struct Case {
        const char* trigger;
        const char* state;
    };
    for (Case c :
         {Case{"Walk2HitGround", "HitGround"}, Case{"Walk2FootTap", "FootTap"}, Case{"Walk2EatMyFist", "EatMyFist"}}) {
        SCOPED_TRACE(c.trigger);
        GameObject& enemy = models::BuildEnemy(scene, 5, nullptr);
        GameObject& models = *scene.Find("EnemyModels");
        (void)enemy;
        auto& recorder = models.AddComponent<EventRecorder>();
        auto& animator = *models.GetComponent<Animator>();
        // One frame lets the animator enter its starting state before the trigger is set.
        Frame();
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
        animator.SetTrigger(c.trigger);
        ASSERT_TRUE(RunUntil(120, [&] { return animator.GetCurrentAnimatorStateInfo(0).IsName(c.state); }));
        ASSERT_TRUE(RunUntil(120, [&] { return !recorder.heard.empty(); }));
        EXPECT_EQ(recorder.heard, std::vector<std::string>{"HitCastle"});
        // The next pass finds "EnemyModels" by name in the whole scene, so the old enemy must be
        // gone by then or its animator could be picked up instead.
        scene.Destroy(enemy);
        Frame();
    }
}

// The shown figure follows the animated skeleton: its legs swing while it walks.
TEST_F(ModelsTest, ActiveFigureFollowsTheWalk) {
    GameObject& enemy = models::BuildEnemy(scene, 3, nullptr);
    // Figure names count from 1 while indexes count from 0, so index 3 shows "Enemy4".
    Transform* leg = enemy.transform().Find("EnemyModels/Enemy4/LegL");
    ASSERT_NE(leg, nullptr);
    // Whole degrees in a set: a leg that stands still leaves one entry however many frames pass.
    std::set<long> angles;
    for (int i = 0; i < 40; ++i) {
        Frame();
        angles.insert(std::lround(leg->localEulerAngles().x));
    }
    EXPECT_GT(angles.size(), 10u);
}

// ---- Crates, chest, slots, player ----------------------------------------------------------------

TEST_F(ModelsTest, CratesHoldTheBoneSparklesAndOpenOnTheirTrigger) {
    for (bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        GameObject& crate = models::BuildCrate(scene, upgraded, nullptr);
        EXPECT_TRUE(crate.CompareTag("Crate"));
        EXPECT_NE(crate.transform().Find("Control_Rig/joint1/jt_Box/pCube1"), nullptr);
        Transform* sparkles = crate.transform().Find("fxCrateSparkles");
        ASSERT_NE(sparkles, nullptr);
        EXPECT_FALSE(sparkles->gameObject().activeSelf());
        EXPECT_NE(sparkles->gameObject().GetComponent<ParticleSystem>(), nullptr);
        EXPECT_NE(crate.GetComponent<BoxCollider>(), nullptr);
        auto& animator = *crate.GetComponent<Animator>();
        Frame();
        animator.SetTrigger("Open");
        Frame();
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
        scene.Destroy(crate);
    }
}

TEST_F(ModelsTest, GiftChestHasItsBobbingContainerAndATapCollider) {
    // No frame runs before the checks, so the position tested is the one the builder sets; its x
    // has to be below 24.9.
    GameObject& chest = models::BuildGiftChest(scene, nullptr);
    EXPECT_NE(chest.transform().Find("Container"), nullptr);
    EXPECT_NE(chest.GetComponent<BoxCollider>(), nullptr);
    // It starts left of the point it flies to, (29.9, 20, 32.1), more than the 5-unit margin away.
    EXPECT_LT(chest.transform().position().x, 29.9f - 5.0f);
}

TEST_F(ModelsTest, SlotsHaveAnchorHighlightAndLockOnTheirLayer) {
    // The layers are named before any slot is built, and each slot is then expected on the number
    // registered for its kind.
    scene.SetLayerName(8, "MergeSlot");
    scene.SetLayerName(9, "PlatformSlot");
    struct Case {
        // The lambdas below spell out their GameObject& return type because a deduced one would
        // drop the reference and try to return the object by value.
        std::function<GameObject&()> build;
        int layer;
    };
    for (const Case& c : {Case{[&]() -> GameObject& { return models::BuildMergeSlot(scene, nullptr); }, 8},
                          Case{[&]() -> GameObject& { return models::BuildPlatformSlot(scene, nullptr); }, 9}}) {
        SCOPED_TRACE(c.layer);
        GameObject& a = c.build();
        GameObject& b = c.build();
        EXPECT_EQ(a.layer(), c.layer);
        ASSERT_NE(a.transform().Find("PlacementPosition"), nullptr);
        EXPECT_EQ(a.transform().Find("PlacementPosition")->gameObject().layer(), c.layer);
        EXPECT_NE(a.GetComponent<BoxCollider>(), nullptr);
        for (const char* child : {"Highlight", "Lock"}) {
            ASSERT_NE(a.transform().Find(child), nullptr) << child;
            EXPECT_FALSE(a.transform().Find(child)->gameObject().activeSelf()) << child;
        }
        // The highlight pulses its material's alpha, so no two slots may share it.
        auto* ha = a.transform().Find("Highlight")->gameObject().GetComponent<MeshRenderer>();
        auto* hb = b.transform().Find("Highlight")->gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(ha && hb);
        EXPECT_NE(ha->material, hb->material);
    }
}

TEST_F(ModelsTest, PlayerShootsOncePerTriggerAndBackToIdle) {
    GameObject& player = models::BuildPlayerCharacter(scene, nullptr);
    auto& recorder = player.AddComponent<EventRecorder>();
    auto& animator = *player.GetComponent<Animator>();
    Frame();
    // Several taps before the clip has played release one bolt.
    animator.SetTrigger("PlayerShoot");
    // No frame runs between the two calls, so both triggers are set before the animator can act on
    // the first.
    animator.SetTrigger("PlayerShoot");
    ASSERT_TRUE(RunUntil(60, [&] { return !recorder.heard.empty(); }));
    // Waiting for "Idle" lets the clip run out before the list is read, so a second event later in
    // the same shot would be counted.
    ASSERT_TRUE(RunUntil(60, [&] { return animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"); }));
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"Shoot"});
}

// ---- Effects --------------------------------------------------------------------------------------

TEST_F(ModelsTest, EffectsPlayTheirParticlesAndLeaveByThemselves) {
    struct Case {
        const char* name;
        std::function<GameObject&()> build;
        // True for effects that must remove themselves; the others last until their owner destroys
        // them, as the loop does below.
        bool oneShot;
    };
    const std::vector<Case> cases = {
        {"hit", [&]() -> GameObject& { return models::BuildHitSparks(scene, nullptr); }, true},
        {"castle", [&]() -> GameObject& { return models::BuildCastleDamage(scene, nullptr); }, true},
        {"coins", [&]() -> GameObject& { return models::BuildCoinBurst(scene, false, nullptr); }, false},
        {"bonus coins", [&]() -> GameObject& { return models::BuildCoinBurst(scene, true, nullptr); }, false},
        {"crate", [&]() -> GameObject& { return models::BuildCrateSparkles(scene, nullptr); }, false},
        {"aura", [&]() -> GameObject& { return models::BuildBossAura(scene, nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& fx = c.build();
        Frames(6);
        int live = 0;
        for (ParticleSystem* ps : fx.GetComponentsInChildren<ParticleSystem>()) live += ps->particleCount();
        EXPECT_GT(live, 0);
        if (c.oneShot) {
            ASSERT_NE(fx.GetComponent<ObjectLifetimeController>(), nullptr);
            // The handle reads as null once the object is destroyed, whereas the plain reference
            // would dangle and could not be polled.
            Ref<GameObject> handle(fx);
            EXPECT_TRUE(RunUntil(200, [&] { return !handle.Get(); }));
        } else {
            scene.Destroy(fx);
            Frame();
        }
    }
}

TEST_F(ModelsTest, CoinBurstSimulatesInTheWorldForThePull) {
    for (bool bonus : {false, true}) {
        GameObject& burst = models::BuildCoinBurst(scene, bonus, nullptr);
        Transform* coins = burst.transform().Find("Coins");
        ASSERT_NE(coins, nullptr);
        auto* ps = coins->gameObject().GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // In world space the particles already in flight stay where they are when the burst object
        // moves, instead of being carried along.
        EXPECT_EQ(ps->settings.simulationSpace, SimulationSpace::World);
        EXPECT_NE(coins->gameObject().GetComponent<ParticleAttraction>(), nullptr);
    }
}

TEST_F(ModelsTest, MergeFxHasTwoEffectsThatPlayWhenActivated) {
    GameObject& fx = models::BuildMergeFx(scene, nullptr);
    EXPECT_EQ(fx.name, "MergeFx");
    EXPECT_TRUE(fx.CompareTag("MergeFx"));
    ASSERT_EQ(fx.transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        GameObject& effect = fx.transform().GetChild(i)->gameObject();
        EXPECT_FALSE(effect.activeSelf());
        // Activation alone has to start the particles: nothing here calls a play method, and one
        // frame later some must be alive.
        effect.SetActive(true);
        Frame();
        auto* ps = effect.GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_GT(ps->particleCount(), 0);
    }
}

// Every sprite an effect names is a picture the renderer can find, so nothing falls back to a plain dot.
TEST_F(ModelsTest, EffectSpritesAreRegistered) {
    TextureRegistry textures;
    // The registry is installed before the effects are built, so that it is the current one while
    // their builders run.
    TextureRegistry::Instance = &textures;
    std::vector<GameObject*> built = {
        &models::BuildHitSparks(scene, nullptr),     &models::BuildCoinBurst(scene, true, nullptr),
        &models::BuildCastleDamage(scene, nullptr),  &models::BuildMergeFx(scene, nullptr),
        &models::BuildCrateSparkles(scene, nullptr), &models::BuildBossAura(scene, nullptr),
        &models::BuildBolt(scene, true, nullptr)};
    // Cleared before the checks because a failed ASSERT leaves the test at once, and the global
    // pointer would then outlive the local registry. The lookups below use the local object
    // directly.
    TextureRegistry::Instance = nullptr;
    for (GameObject* fx : built)
        for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true)) {
            // The search includes inactive objects, as the two merge effects start switched off
            // and would otherwise be passed over.
            ASSERT_FALSE(ps->settings.sprite.empty()) << fx->name;
            const uint32_t id = textures.Find(ps->settings.sprite);
            ASSERT_NE(id, TextureRegistry::None) << ps->settings.sprite;
            EXPECT_EQ(textures.Get(id)->width(), 32);
        }
}

} // namespace
} // namespace orrivex::scene::test
