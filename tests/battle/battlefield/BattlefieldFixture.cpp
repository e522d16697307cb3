/*
 * Builds a playable battlefield for tests and plays it through pointer input. Build puts together
 * the game data, camera, controller, battlefield and main interface in that order, and the other
 * helpers rely on what it leaves behind. The ScreenOf functions turn objects into screen points,
 * which the pointer functions feed to the input, running a frame after each step. Analytics events
 * from all parts end up in one list of text lines that EventCount searches.
 */
#include "battle/battlefield/BattlefieldFixture.h"

#include "core/CoreComponents.h"
#include "core/data/PersistentData.h"
#include "core/data/SlotData.h"
#include "engine/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scene/battlefield/Battlefield.h"

namespace orrivex::battle::test {

using core::AddCoreComponents;
using core::AnalyticsEventHook;
using core::AnalyticsParameters;
using core::CoreOptions;
using core::GameController;
using core::GameDataController;
using core::StartupError;
using core::test::ShippedDataFile;

using namespace engine;

BattlefieldTest::BattlefieldTest() { platform::GameService::Instance = &gameService; }

BattlefieldTest::~BattlefieldTest() {
    // The scene goes first, while the global pointer still leads to this fixture's service, so
    // components being destroyed can still reach it. The pointer is then cleared only if no one
    // else has replaced it.
    rt.scene.Clear();
    if (platform::GameService::Instance == &gameService) platform::GameService::Instance = nullptr;
}

void BattlefieldTest::Build(const std::function<void(GameDataController&)>& prepare, bool autoplay) {
    Scene& scene = rt.scene;
    // Writes an event as its name followed by key=value pairs, each after a space; EventCount
    // depends on that form. The hook captures this, so the fixture must outlive the scene that
    // holds it.
    AnalyticsEventHook record = [this](const std::string& name, const AnalyticsParameters& parameters) {
        std::string line = name;
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        events.push_back(line);
    };
    auto& data = scene.CreateObject("GameData");
    CoreOptions core;
    core.staticDataFile = ShippedDataFile();
    core.logEvent = record;
    AddCoreComponents(data, core);
    // A failed assertion leaves only Build, not the test that called it.
    ASSERT_TRUE(StartupError().empty()) << StartupError();
    // Set before prepare runs, so that a test can put a tutorial state of its own in place.
    // prepare in turn runs before the battlefield is built, which then starts from the changed
    // data.
    gd().persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
    gd().persistentData.persistentPlayerData.damageTakenTutorialShown = true;
    if (prepare) prepare(gd());

    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    auto& controllerObject = scene.CreateObject("GameController");
    controllerObject.tag = "GameController";
    controller = &controllerObject.AddComponent<GameController>();
    controller->hooks.logEvent = record;

    scene::BattlefieldOptions options;
    options.autoplay = autoplay;
    options.logEvent = record;
    scene::BuildBattlefield(scene, options);
    // Looked up only after BuildBattlefield has run, as nothing in this function adds a
    // LevelGenerator itself.
    levels = controllerObject.GetComponent<LevelGenerator>();
    for (GameObject* root : scene.Roots())
        if (Transform* e = root->transform().Find("Enemy")) enemy = e->gameObject().GetComponent<EnemyController>();

    ui = scene::BuildMainInterface(scene, {});
    controller->BuyWeaponButton = ui.BuyWeaponButton.Get();
    controller->BuyWeaponGoldIcon = ui.BuyWeaponGoldIcon;
    controller->BuyWeaponCostText = ui.BuyWeaponCostText;
    controller->DeleteWeaponButton = ui.DeleteWeaponButton.Get();
    if (screens::GameButton* buy = ui.BuyWeaponButton.Get()) {
        // The listener gets copies of the pointers, and the weapon type is asked for at the click,
        // so it buys what is offered at that moment.
        LevelGenerator* generator = levels;
        GameController* gc = controller;
        buy->onClick.AddListener(
            [generator, gc] { generator->SpawnWeaponWithGold(gc->OfferedWeaponType(), "mainScreen"); });
    }
    Frames(2);
}

// Appends without looking whether the slot is taken, so the caller has to pick free slots.
void BattlefieldTest::Put(GameDataController& gd, int typeId, int slotId, bool opened) {
    auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
    weapon->typeId = typeId;
    weapon->slotId = slotId;
    weapon->isCrateOpened = opened;
    gd.persistentData.WeaponList.push_back(weapon);
}

std::shared_ptr<core::data::v2::WeaponInstance> BattlefieldTest::WeaponAt(int slotId) const {
    return gd().GetWeaponInSlot(slotId);
}

GameObject* BattlefieldTest::SlotObject(int slotId) const {
    core::data::SlotData* slot = gd().GetSlotById(slotId);
    return slot ? slot->model.Get() : nullptr;
}

Vec2 BattlefieldTest::ScreenOf(const Vec3& world) const {
    const Vec3 p = Camera::Main(rt.scene)->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Prefers the middle of the collider, since an object's origin may lie at its edge, where a press
// could miss.
Vec2 BattlefieldTest::ScreenOf(const GameObject& object) const {
    if (const auto* box = object.GetComponent<BoxCollider>()) return ScreenOf(box->WorldBox().center);
    return ScreenOf(object.transform().position());
}

// Aims 0.3 above the slot's origin. An unknown slot gives (-1, -1), a point off the screen, as
// does an unknown path in ScreenOfUi.
Vec2 BattlefieldTest::ScreenOfSlot(int slotId) const {
    GameObject* slot = SlotObject(slotId);
    return slot ? ScreenOf(slot->transform().position() + Vec3(0.0f, 0.3f, 0.0f)) : Vec2(-1.0f);
}

Vec2 BattlefieldTest::ScreenOfUi(const std::string& path) const {
    GameObject* object = rt.scene.Find(path);
    const auto* rect = object ? ui::RectTransform::Of(*object) : nullptr;
    return rect ? rect->WorldRect().center() : Vec2(-1.0f);
}

// Runs a frame between press and release, so the game sees them as separate steps; Tap therefore
// takes two frames.
void BattlefieldTest::Press(Vec2 at) {
    rt.input.PointerMove(at);
    rt.input.PointerDown(at);
    Frames(1);
}

void BattlefieldTest::MoveTo(Vec2 at) {
    rt.input.PointerMove(at);
    Frames(1);
}

void BattlefieldTest::Release(Vec2 at) {
    rt.input.PointerMove(at);
    rt.input.PointerUp(at);
    Frames(1);
}

void BattlefieldTest::Tap(Vec2 at) {
    Press(at);
    Release(at);
}

// From 0 to 100 in four steps the pointer stops at 25, 50, 75 and 100 before the release. With
// zero steps it goes straight from press to release.
void BattlefieldTest::DragBetween(Vec2 from, Vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
    Release(to);
}

int BattlefieldTest::EventCount(const std::string& name) const {
    int n = 0;
    // The space after the name keeps an event whose name merely begins the same way from being
    // counted.
    for (const auto& e : events)
        if (e == name || e.rfind(name + " ", 0) == 0) ++n;
    return n;
}

} // namespace orrivex::battle::test
