/*
 * Runs a crate from its pop-up to the ballista that replaces it. Awake starts the growth; a tap
 * either starts OpenRoutine at once or hands over to the upgrade screen, whose answer arrives
 * through SpawnCrateNextFrame and is picked up by Update. OpenRoutine builds the ballista at a
 * bone of the crate, times the sparkles and the vanishing box by the animation, then moves the
 * ballista to its slot and destroys the crate. Instance ties these steps together and has to be
 * set before a tap does anything.
 */
#include "battle/crates/CrateController.h"

#include "battle/BattleSupport.h"
#include "battle/slots/LevelGenerator.h"
#include "battle/weapons/WeaponAnimationController.h"
#include "battle/weapons/WeaponController.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/util/SceneLookup.h"
#include "core/util/Utils.h"
#include "engine/Animator.h"
#include "engine/GameTime.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace orrivex::battle {

using core::GameDataController;
using core::Utils;
using services::SfxType;

using namespace engine;

void CrateController::Awake() {
    if (GameObject* controller = scene().FindWithTag("GameController"))
        levelGenerator = controller->GetComponent<LevelGenerator>();
    animator = GetComponent<Animator>();
    if (Animator* a = animator.Get()) a->speed = 0.7f;
    crateOpeningFx = core::util::Require(gameObject(), "fxCrateSparkles");
    StartRoutine(GrowRoutine());
}

Routine CrateController::GrowRoutine() {
    // The crate's own x scale is the goal, so it must be read before the scale is zeroed. With a
    // goal of 1 the growth takes about a tenth of a second.
    const float s = transform().localScale().x;
    float scale = 0.0f;
    transform().SetLocalScale(Vec3(0.0f));
    while (scale < s) {
        co_await NextFrame();
        scale = std::min(s, scale + 10.0f * GameTime::Instance->deltaTime);
        transform().SetLocalScale(Vec3(scale));
    }
    co_await NextFrame();
}

void CrateController::Update() {
    if (!spawnCrateNextFrame) return;
    spawnCrateNextFrame = false;
    StartRoutine(OpenRoutine());
}

// Returns 0 without game data or an instance; the tap takes 0 as no offer and opens the crate
// directly.
int CrateController::DrawUpgradeLevels() const {
    const GameDataController* gd = GameDataController::Instance;
    if (!gd || !Instance) return 0;
    const int e = Random::Instance->Range(2, 5);
    return core::board::Board::UpgradeLevelsFor(gd->MaxMergeLevel(), Instance->typeId, e);
}

void CrateController::OnPointerDown(const PointerEvent&) {
    // The tutorial's target accepts a tap even where the interface covers it, and clicked lets
    // only the first accepted tap through.
    if ((Utils::IsTouchOverUi() && !IsTargetOfTutorial) || clicked || !Instance) return;
    clicked = true;
    bool opened = false;
    if (IsUpgradedCrate) {
        const int extra = DrawUpgradeLevels();
        BattleScreensPort* screens = FindBattleScreens();
        // Without the upgrade screen in the build the crate opens as a plain one.
        if (extra > 0 && screens && screens->ShowFreeUpgradeScreen(extra, *this)) opened = true;
    }
    if (!opened) StartRoutine(OpenRoutine());
    if (CurrentTutorialState() == core::data::TutorialState::CrateSpawn)
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowAndAdvanceTutorialScreen();
}

void CrateController::SpawnCrateNextFrame(int extraLevelReward) {
    // The levels go onto the instance before the flag is set, so the opening that follows works
    // with the upgraded ballista.
    if (const GameDataController* gd = GameDataController::Instance; gd && Instance)
        gd->Board().UpgradeCrate(*Instance, extraLevelReward);
    spawnCrateNextFrame = true;
}

namespace {
void ShowLevel(GameObject& ballista, bool shown) {
    if (GameObject* text = core::util::Require(ballista, "WeaponTextContainer")) text->SetActive(shown);
}
void SetColliders(GameObject& ballista, bool enabled) {
    for (auto* c : ballista.GetComponentsInChildren<Collider>(true)) c->SetEnabled(enabled);
}
} // namespace

Routine CrateController::OpenRoutine() {
    GameDataController* gd = GameDataController::Instance;
    GameObject* bone = core::util::Require(gameObject(), BonePath);
    if (!gd || !Instance || !levelGenerator || !bone) co_return;
    GameObject& inside = levelGenerator->InstantiateWeapon(Instance->typeId, *bone);
    // Dropped because a fresh controller is added below to the object that ends up on the slot,
    // which may be a different node.
    if (auto* controller = inside.GetComponent<WeaponController>()) scene().Destroy(*controller);
    SetColliders(inside, false);
    ShowLevel(inside, false);
    // Held as a reference across the waits, since the ballista could be gone by the time the box
    // has burst.
    Ref<GameObject> ballista = &inside;
    if (Animator* a = animator.Get()) a->SetTrigger("Open");
    PlaySound(SfxType::CrateOpen, 0.2f, 1.0f);
    co_await NextFrame();

    float t = 1.0f;
    if (Animator* a = animator.Get()) {
        const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
        t = state.length + state.normalizedTime;
    }
    // The sparkles start after a quarter of t and the box vanishes after three quarters; without
    // an animator t is 1, which gives 0.25 and 0.75 seconds.
    co_await WaitSeconds(t * 0.25f);
    if (GameObject* fx = crateOpeningFx.Get()) fx->SetActive(true);
    co_await WaitSeconds(t * 0.5f);

    if (Transform* box = transform().Find("Box"))
        for (auto* r : box->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
    GameObject* object = ballista.Get();
    if (!object) co_return;
    // The parent of the animated model becomes the slot's ballista; without an animation
    // controller the whole instance is used.
    if (auto* model = object->GetComponentInChildren<WeaponAnimationController>(true)) {
        Transform* parent = model->transform().parent();
        if (parent) object = &parent->gameObject();
    }
    auto& controller = object->AddComponent<WeaponController>();
    gd->Board().OpenCrate(*Instance);
    Instance->model = object;
    for (auto* r : object->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(true);
    for (auto* r : object->GetComponentsInChildren<TextLabel3D>(true)) r->SetEnabled(true);
    SetColliders(*object, true);
    ShowLevel(*object, true);
    const auto& weapons = gd->staticData.weapons;
    if (Instance->typeId >= 0 && Instance->typeId < int(weapons.size()))
        controller.UpdateData(Instance, weapons[size_t(Instance->typeId)]);
    object->name = "WeaponInSlot";
    const Vec3 p = object->transform().localPosition();
    object->transform().SetLocalPosition({p.x, 0.0f, p.z});
    object->transform().SetLocalScale(Vec3(1.0f));
    // The ballista was created at a bone of this crate, so it moves under the slot's anchor before
    // the crate is destroyed below.
    GameObject* anchor = levelGenerator->PlacementOf(Instance->slotId);
    if (anchor) object->transform().SetParent(&anchor->transform());
    // On its slot's layer, as a ballista placed there directly: a drop over its body means that slot.
    if (Transform* parent = object->transform().parent()) object->SetLayer(parent->gameObject().layer());
    scene().Destroy(gameObject());
}

} // namespace orrivex::battle
