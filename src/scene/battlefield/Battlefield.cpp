/*
 * Builds the battle part of the scene in code: castle, road, player, enemy, pools, camera and the
 * templates for slots, crates and weapons. Templates are functions that make a model and attach
 * its behaviour; the level generator and the pool receive them and can call them later, so they
 * capture only plain values. BuildBattlefield runs the steps in order, names the layers first, and
 * hangs most objects under one root. It expects the camera, the game data and the tagged
 * controller object to exist already, and skips or replaces what depends on them when they do not.
 * Events go to the caller's hook or, without one, to the analytics manager.
 */
#include "scene/battlefield/Battlefield.h"

#include "analytics/game/AnalyticsEvents.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/game/GameAnalytics.h"
#include "battle/autoplay/BattleAutoplayer.h"
#include "battle/castle/CameraController.h"
#include "battle/castle/CastleController.h"
#include "battle/crates/CrateController.h"
#include "battle/crates/GiftChestController.h"
#include "battle/effects/ObjectLifetimeController.h"
#include "battle/enemy/EnemyAnimationController.h"
#include "battle/enemy/EnemyController.h"
#include "battle/projectiles/PlayerController.h"
#include "battle/projectiles/ProjectileController.h"
#include "battle/slots/LevelGenerator.h"
#include "battle/slots/SlotController.h"
#include "battle/slots/SlotHighlightController.h"
#include "battle/weapons/WeaponAnimationController.h"
#include "battle/weapons/WeaponController.h"
#include "battle/weapons/WeaponTextRotationController.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/game/GameController.h"
#include "core/util/UiPointerProbe.h"
#include "engine/Camera.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SplineFollower.h"
#include "scene/battlefield/BattlefieldBridges.h"
#include "scene/battlefield/BattlefieldInterface.h"
#include "scene/battlefield/CameraFraming.h"
#include "scene/models/Models.h"

#include <algorithm>

namespace orrivex::scene {

using analytics::AnalyticsEvents;
using analytics::AnalyticsManager;
using analytics::MakeAnalyticsEventHook;
using battle::BattleAutoplayer;
using battle::CameraController;
using battle::CastleController;
using battle::CrateController;
using battle::EnemyAnimationController;
using battle::EnemyColliderRelay;
using battle::EnemyController;
using battle::GiftChestController;
using battle::LevelGenerator;
using battle::ObjectLifetimeController;
using battle::PlayerController;
using battle::ProjectileController;
using battle::SlotController;
using battle::SlotHighlightController;
using battle::WeaponAnimationController;
using battle::WeaponController;
using battle::WeaponTextRotationController;
using core::AnalyticsEventHook;
using core::AnalyticsParameters;
using core::GameController;
using core::GameDataController;
using core::UiPointerProbe;

using namespace engine;

namespace {

// Layers of the battlefield; the slot layers are known before any slot model is built.
constexpr int MergeSlotLayer = 8;
constexpr int PlatformSlotLayer = 9;
// PlayerBolt puts its bolts on this layer, and BuildBattlefield takes the layer out of the pointer
// mask, so a bolt in flight does not catch a tap meant for something behind it.
constexpr int ProjectileLayer = 10;

// The straight legs between the road's points add up to about 166 units, so the walk takes roughly
// 33 seconds.
constexpr float EnemyWalkSpeed = 5.0f; // world units per second along the road
constexpr float BoltLifetime = 2.5f;   // a player bolt that misses is back in its pool after this
// At the front of the walkway, so the platform ballistas stand between it and the camera.
const Vec3 PlayerPosition{0.0f, 0.0f, 0.8f};

// A name that already has a layer keeps its index, so building a second battlefield does not
// register the name again.
void NameLayer(Scene& scene, int index, const char* name) {
    if (scene.NameToLayer(name) < 0) scene.SetLayerName(index, name);
}

// The level is captured by value because the template may run long after this call returns. Levels
// start at 1. The child names must match what BuildBallista creates: a child that is not found
// simply goes without its component.
Template BallistaTemplate(int level) {
    return [level](Scene& s) -> GameObject& {
        GameObject& root = models::BuildBallista(s, level, nullptr);
        root.AddComponent<WeaponController>();
        if (Transform* model = root.transform().Find("Model")) {
            auto& animation = model->gameObject().AddComponent<WeaponAnimationController>();
            // The bolt template carries its own copy of the level, so a ballista's bolts match it,
            // and builds into the scene it is given when it runs.
            animation.BoltTemplate = [level](Scene& s2) -> GameObject& {
                return models::BuildBallistaBolt(s2, level, nullptr);
            };
        }
        if (Transform* text = root.transform().Find("WeaponTextContainer"))
            text->gameObject().AddComponent<WeaponTextRotationController>();
        return root;
    };
}

// Both kinds of slot share the same controllers; only the model builder differs.
Template SlotTemplate(bool platform) {
    return [platform](Scene& s) -> GameObject& {
        GameObject& slot = platform ? models::BuildPlatformSlot(s, nullptr) : models::BuildMergeSlot(s, nullptr);
        slot.AddComponent<SlotController>();
        if (Transform* highlight = slot.transform().Find("Highlight"))
            highlight->gameObject().AddComponent<SlotHighlightController>();
        return slot;
    };
}

Template CrateTemplate(bool upgraded) {
    return [upgraded](Scene& s) -> GameObject& {
        GameObject& crate = models::BuildCrate(s, upgraded, nullptr);
        crate.AddComponent<CrateController>();
        return crate;
    };
}

GameObject& PlayerBolt(Scene& s) {
    GameObject& bolt = models::BuildBolt(s, true, nullptr);
    bolt.SetLayer(ProjectileLayer);
    auto& box = bolt.AddComponent<BoxCollider>();
    // A trigger reports overlaps without pushing what it meets, so the bolt is not deflected by a
    // hit.
    box.isTrigger = true;
    box.size = Vec3(1.0f, 1.0f, 4.0f);
    bolt.AddComponent<ObjectLifetimeController>().Lifetime = BoltLifetime;
    bolt.AddComponent<ProjectileController>().IsPlayer = true;
    return bolt;
}

// An existing pool is reused, and a new one stands outside the battlefield. The holder for idle
// effects is a child of the battlefield root either way.
void AddPools(Scene& scene, GameObject& root) {
    ObjectPool* pool = ObjectPool::Instance;
    if (!pool) pool = &scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    GameObject& idle = scene.CreateObject("PooledEffects", &root);
    // Pools are registered under these texts, so a renamed pool must be renamed wherever it is
    // asked for.
    pool->CreatePool("PlayerArrowPool", PlayerBolt, &idle, 4);
    pool->CreatePool(
        "HitParticlePool", [](Scene& s) -> GameObject& { return models::BuildHitSparks(s, nullptr); }, &idle, 6);
    pool->CreatePool(
        "CoinBlastPool", [](Scene& s) -> GameObject& { return models::BuildCoinBurst(s, false, nullptr); }, &idle, 2);
    pool->CreatePool(
        "CoinBlastBonusAdPool", [](Scene& s) -> GameObject& { return models::BuildCoinBurst(s, true, nullptr); }, &idle,
        1);
    pool->CreatePool(
        "CastleDamageParticlePool", [](Scene& s) -> GameObject& { return models::BuildCastleDamage(s, nullptr); },
        &idle, 2);
}

// Builds the one enemy object of the battlefield and gives the game controller a pointer to it.
// Without a controller the enemy is still built, but stays inactive as far as this code goes.
GameObject& AddEnemy(Scene& scene, GameObject& root, GameController* controller) {
    GameObject& enemy = models::BuildEnemy(scene, 0, &root);
    // The enemy waits until the tutorial lets it walk; its components wake with it.
    enemy.SetActive(false);
    // The figure and the boss aura each follow the road with their own follower. They share one
    // spline, kept alive by whichever follower goes last, and must have the same speed or the aura
    // drifts away from the figure.
    auto road = std::make_shared<Spline>(RoadPoints());
    if (Transform* models = enemy.transform().Find("EnemyModels")) {
        auto& follower = models->gameObject().AddComponent<SplineFollower>();
        follower.spline = road;
        follower.followSpeed = EnemyWalkSpeed;
        models->gameObject().AddComponent<EnemyAnimationController>();
    }
    if (Transform* aura = enemy.transform().Find("BossBuff")) {
        auto& follower = aura->gameObject().AddComponent<SplineFollower>();
        follower.spline = road;
        follower.followSpeed = EnemyWalkSpeed;
    }
    if (Transform* collider = enemy.transform().Find("Collider")) {
        // Taps never hit the enemy's box: shots go by the pointer going down, not by what it touches.
        collider->gameObject().SetLayer(2);
        collider->gameObject().AddComponent<EnemyColliderRelay>();
    }
    enemy.AddComponent<EnemyController>();
    if (controller) controller->enemyController = &enemy;
    return enemy;
}

// Needs the main camera to exist already. Without one the battlefield is built all the same, only
// unframed.
void PlaceCamera(Scene& scene) {
    Camera* camera = Camera::Main(scene);
    if (!camera) return;
    camera->fieldOfView = 60.0f;
    // The far point set below comes out at (0, 5.1, 163), from the road's start at (0, -9.4, 160).
    // The clip distance must stay greater than the camera's distance to it, or a boss would be cut
    // off where it enters.
    camera->farClipPlane = 400.0f;
    // Behind and above the courtyard, looking down the road: grid, wall and road from the bottom up.
    auto& framing = camera->gameObject().AddComponent<CameraFraming>();
    // A boss's head (the figure at scale 13) at the far edge of its box where the road starts.
    framing.FarPoint = RoadPoints().front() + Vec3(0.0f, 14.5f, 3.0f);
    auto& zoom = camera->gameObject().AddComponent<CameraController>();
    zoom.Camera = camera;
}

// The hook is made once, but the manager is looked up at each event. One created after the
// battlefield therefore still gets events, and an event without a manager is dropped silently.
AnalyticsEventHook AnalyticsWhenPresent() {
    return [hook = MakeAnalyticsEventHook()](const std::string& name, const AnalyticsParameters& parameters) {
        if (AnalyticsManager::Instance) hook(name, parameters);
    };
}

// A wave event for the analytics manager, when the scene has one, or for the caller's hook.
std::function<void(int)> WaveEvent(const AnalyticsEventHook& custom, const char* name, void (*typed)(int)) {
    // The caller's hook takes text, so 12 taps arrive as "tapCount" = "12". The name is captured
    // as a bare pointer and must outlive the returned function, as a constant does.
    if (custom) return [custom, name](int tapCount) { custom(name, {{"tapCount", std::to_string(tapCount)}}); };
    return [typed](int tapCount) {
        if (AnalyticsManager::Instance) typed(tapCount);
    };
}

// "weaponPurchased" for the analytics manager through its typed calls, or as text for the caller's hook.
std::function<void(const std::string&, core::board::PaidWith, int)> PurchaseEvent(const AnalyticsEventHook& custom) {
    using core::board::PaidWith;
    // A gold purchase of level 3 from source "shop" reaches the caller's hook as source "shop",
    // purchaseMethod "gold" and weaponLevel "3". Crystal and ad purchases leave the source out,
    // just as their typed calls do.
    if (custom)
        return [custom](const std::string& source, PaidWith method, int level) {
            AnalyticsParameters parameters;
            if (method == PaidWith::Gold) parameters.emplace_back("source", source);
            // Whatever is neither gold nor crystal is recorded as an ad, here and in the typed
            // branch below. A new way of paying needs its own case in both.
            parameters.emplace_back("purchaseMethod", method == PaidWith::Gold      ? "gold"
                                                      : method == PaidWith::Crystal ? "crystal"
                                                                                    : "ad");
            parameters.emplace_back("weaponLevel", std::to_string(level));
            custom(AnalyticsEvents::WeaponPurchased, parameters);
        };
    return [](const std::string& source, PaidWith method, int level) {
        if (!AnalyticsManager::Instance) return;
        if (method == PaidWith::Gold) AnalyticsEvents::LogWeaponPurchasedWithGold(source, level);
        else if (method == PaidWith::Crystal) AnalyticsEvents::LogWeaponPurchasedWithCrystal(level);
        else AnalyticsEvents::LogWeaponPurchasedWithAd(level);
    };
}

} // namespace

// Runs from the far end towards the castle, and the order matters: the camera takes the first
// point as the start of the road. Scenery, enemy path and camera framing all read this list, so a
// changed point moves them together. The static list lets callers keep the reference.
const std::vector<Vec3>& RoadPoints() {
    static const std::vector<Vec3> points{
        {0.0f, -9.4f, 160.0f}, {14.0f, -9.4f, 120.0f}, {-10.0f, -9.4f, 80.0f},
        {6.0f, -9.4f, 45.0f},  {0.0f, -9.4f, 22.0f},   {0.0f, -9.4f, 7.5f},
    };
    return points;
}

GameObject& BuildBattlefield(Scene& scene, const BattlefieldOptions& options) {
    NameLayer(scene, MergeSlotLayer, "MergeSlot");
    NameLayer(scene, PlatformSlotLayer, "PlatformSlot");
    NameLayer(scene, ProjectileLayer, "Projectile");
    // Clears one bit and leaves the others: for index 10 that is 1 << 10. The index is looked up
    // by name because a name registered earlier keeps its own number.
    if (Runtime* runtime = Runtime::Instance) runtime->pointers.layerMask &= ~(1 << scene.NameToLayer("Projectile"));
    if (!UiPointerProbe::Instance) scene.CreateObject("InterfacePointerProbe").AddComponent<InterfacePointerProbe>();

    // Object and component are checked separately. The level generator needs only the tagged
    // object, while the enemy pointer needs the GameController component on it.
    GameObject* controllerObject = scene.FindWithTag("GameController");
    GameController* controller = controllerObject ? controllerObject->GetComponent<GameController>() : nullptr;
    // This hook is always callable and serves the level generator. The wave and purchase events
    // take options.logEvent itself, since an empty one is what makes them choose the typed
    // analytics calls.
    const AnalyticsEventHook logEvent = options.logEvent ? options.logEvent : AnalyticsWhenPresent();

    GameObject& root = scene.CreateObject("Battlefield");
    // First, so that at the first frame the interface is bound before the enemy starts.
    auto& binder = root.AddComponent<BattlefieldInterfaceBinder>();
    binder.logWavePassed = WaveEvent(options.logEvent, AnalyticsEvents::WavePassed, &AnalyticsEvents::LogWavePassed);
    binder.logWaveFailed = WaveEvent(options.logEvent, AnalyticsEvents::WaveFailed, &AnalyticsEvents::LogWaveFailed);
    models::BuildCastle(scene, &root);
    models::BuildRoadScenery(scene, RoadPoints(), &root);
    // Made before the level generator, which is handed this object below.
    GameObject& slots = scene.CreateObject("Slots", &root);
    scene.CreateObject("Projectiles", &root);
    models::BuildMergeFx(scene, &root);
    root.AddComponent<CastleController>();

    GameObject& player = models::BuildPlayerCharacter(scene, &root);
    player.transform().SetLocalPosition(PlayerPosition);
    player.AddComponent<PlayerController>();

    AddPools(scene, root);
    AddEnemy(scene, root, controller);
    PlaceCamera(scene);

    if (controllerObject) {
        // The fields are filled in only after AddComponent returns, so the generator cannot rely
        // on its templates while it is being added.
        auto& levels = controllerObject->AddComponent<LevelGenerator>();
        levels.PlainCrate = CrateTemplate(false);
        levels.UpgradedCrate = CrateTemplate(true);
        levels.GiftChest = [](Scene& s) -> GameObject& {
            GameObject& chest = models::BuildGiftChest(s, nullptr);
            chest.AddComponent<GiftChestController>();
            return chest;
        };
        levels.MergeSlot = SlotTemplate(false);
        levels.PlatformSlot = SlotTemplate(true);
        const GameDataController* gd = GameDataController::Instance;
        // Weapon count follows the balancing data, so that must be loaded first. An empty list
        // still gives one type, and with no data at all the number of ballista models is used.
        const int types = gd ? std::max(1, int(gd->staticData.weapons.size())) : models::BallistaLevelCount;
        // Index and level differ by one: Weapons[0] builds level 1, and three types give levels 1,
        // 2 and 3.
        for (int type = 0; type < types; ++type) levels.Weapons.push_back(BallistaTemplate(type + 1));
        levels.Slots = &slots;
        levels.GiftChestParent = &root;
        levels.logEvent = logEvent;
        levels.logWeaponPurchased = PurchaseEvent(options.logEvent);
        // Goes on the tagged object rather than the battlefield root, because CheckGameLinks looks
        // for the weapon shop's port there.
        controllerObject->AddComponent<WeaponShopBridge>();
    }
    // Stands on an object of its own, outside the block above, so it exists even when the scene
    // has no controller object.
    scene.CreateObject("BattleScreens").AddComponent<BattleScreensBridge>();
    // Added last, once the objects it shares the battlefield with have been created.
    if (options.autoplay) root.AddComponent<BattleAutoplayer>();
    return root;
}

} // namespace orrivex::scene
