/*
 * Runs one ballista through two loops that share its state. FireRoutine triggers shots on a timer
 * while Update turns the model and, during a drag, moves the whole ballista under the pointer. The
 * pointer handlers lead from press to drag to release: FollowPointer keeps targetSlot up to date,
 * and OnPointerUp hands that slot to the board, which decides between move, swap, merge and
 * refusal before the scene is changed to match. Start must have run before shots or drops can
 * work, since it finds the data controller, the model and the target. A merge goes on over several
 * frames and ends by destroying this ballista.
 */
#include "battle/weapons/WeaponController.h"

#include "battle/BattleSupport.h"
#include "battle/slots/LevelGenerator.h"
#include "battle/slots/SlotController.h"
#include "battle/weapons/WeaponAnimationController.h"
#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/SceneLookup.h"
#include "core/util/Utils.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace orrivex::battle {

using core::GameDataController;
using core::Utils;
using services::SfxType;

using namespace engine;
using core::data::v2::WeaponInstance;

Camera* WeaponController::MainCamera() const { return Camera::Main(scene()); }

void WeaponController::UpdateData(std::shared_ptr<WeaponInstance> weaponInstance,
                                  const core::data::WeaponData& staticDataWeapon) {
    WeaponInstanceData = std::move(weaponInstance);
    WeaponStaticData = staticDataWeapon;
    // The label is found on first use, so this call does not depend on Start having run.
    if (!levelText.Get()) levelText = GetComponentInChildren<TextLabel3D>(true);
    if (TextLabel3D* label = levelText.Get()) label->text = std::to_string(WeaponStaticData.level);
}

double WeaponController::CalculateDamage() const {
    // Before Start has set gd, or without an instance, the damage is 0. Nothing is cached here, so
    // each call gives the current value for the type.
    if (!gd || !WeaponInstanceData) return 0.0;
    return gd->GetWeaponDamage(WeaponInstanceData->typeId);
}

void WeaponController::FixRootPosition() {
    if (transform().childCount() == 0) return;
    if (GameObject* root = core::util::Require(transform().GetChild(0)->gameObject(), "ROOT"))
        root->transform().SetLocalPosition(Vec3(0.0f));
}

void WeaponController::Start() {
    // Both callbacks hold this ballista's address, so the registrations in listeners_ must be
    // released when it is destroyed, which OnDestroy does.
    core::util::EventManager::AddListener(core::util::EventName::CastleHealthDepleted, listeners_,
                                          [this] { enemyAvailable = false; });
    core::util::EventManager::AddListener(core::util::EventName::ResetCastleHealth, listeners_,
                                          [this] { enemyAvailable = true; });
    // Either effect may be missing and its reference then stays empty, so each use of them checks
    // first.
    if (GameObject* fx = scene().FindWithTag("MergeFx")) {
        if (fx->transform().childCount() > 0) fxMerge = &fx->transform().GetChild(0)->gameObject();
        if (fx->transform().childCount() > 1) fxMerge2 = &fx->transform().GetChild(1)->gameObject();
    }
    gd = GameDataController::Instance;
    mouseDown = false;
    dragging = false;
    enemyAvailable = true;
    if (Camera* cam = MainCamera()) {
        const Vec3 c = cam->transform().position();
        distanceY = c.y;
        distanceFromCamera = Vec3(c.x, DragPlaneHeight, c.z);
    } else {
        distanceFromCamera = Vec3(0.0f, DragPlaneHeight, 0.0f);
    }
    // The plane lies level, so only its height counts; the camera's x and z do not change where a
    // pointer ray meets it.
    plane = Plane(math::Up, distanceFromCamera);
    if (GameObject* t = core::util::Require(transform().root().gameObject(), "Enemy/Collider/Target")) target = t;
    // The model is the child that carries the shooting animation. Aim turns that child alone, and
    // this object keeps the placement its slot gives it.
    if (auto* anim = GetComponentInChildren<WeaponAnimationController>(true)) model = &anim->gameObject();
    if (GameObject* controller = scene().FindWithTag("GameController"))
        levelGenerator = controller->GetComponent<LevelGenerator>();
    animator = GetComponentInChildren<Animator>(true);
    StartRoutine(FireRoutine());
}

void WeaponController::OnDestroy() {
    listeners_.Release();
    // A ballista destroyed in the middle of a drag (a prestige, a clear) must not leave the buy button
    // hidden behind the trash button. The live controller, not the one kept at the start: when the
    // game quits, the scene goes down with the data controller first.
    if (dragging)
        if (GameDataController* data = GameDataController::Instance) data->sessionData.isWeaponDragging = false;
}

bool WeaponController::IsOnPlatformAnchor() const {
    // This goes by the scene, the layer of the direct parent, while Aim asks the instance data. A
    // new parent therefore decides at once whether the ballista may shoot.
    const Transform* parent = transform().parent();
    return parent && parent->gameObject().layer() == scene().NameToLayer("PlatformSlot");
}

Routine WeaponController::FireRoutine() {
    // A random first wait of up to one second keeps ballistas that start together from shooting in
    // step.
    co_await WaitSeconds(Random::Instance->Range(0.0f, 1.0f));
    while (true) {
        Shoot();
        const float multiplier = gd ? gd->GetWeaponSpeedMultiplier() : 0.5f;
        // rateOfFire is a wait in seconds, so a smaller multiplier means faster fire: 2 s with a
        // multiplier of 0.5 gives a shot each second. Both values are read again every round, so a
        // change counts from the next wait. A shot that Shoot refuses still costs the full wait.
        co_await WaitSeconds(WeaponStaticData.rateOfFire * multiplier);
    }
}

void WeaponController::Shoot() {
    if (!IsOnPlatformAnchor() || !enemyAvailable || dragging || !gd || gd->sessionData.curBossHp <= 0.0) return;
    Animator* anim = animator.Get();
    if (!anim) return;
    const SlotController* slot = GetComponentInParent<SlotController>();
    // The animation speeds up as the wait shrinks: a multiplier of 0.5 plays it at speed 2. In a
    // merging slot the speed stays 1, because the same animator is playing the merge state, which
    // MergeRoutine gives a fixed time.
    anim->speed = slot && slot->IsMerging ? 1.0f : 1.0f / gd->GetWeaponSpeedMultiplier();
    anim->SetTrigger("Shoot");
}

void WeaponController::Update() {
    // A ballista lifted from a platform slot goes on turning towards the target, since its
    // instance data do not change before the drop.
    Aim();
    if (dragging) FollowPointer();
}

namespace {

// The turn about the vertical that faces `target` (degrees, 0 up to 360 as Transform::eulerAngles
// gives them): the one angle of a look rotation that is kept once it is laid flat. With the target on
// the turret's own place, the heading it has.
float Heading(const Transform& turret, const Vec3& from, const Vec3& target) {
    const Vec3 d = target - from;
    if (glm::length(d) < 1e-6f) return turret.eulerAngles().y;
    // The arguments are x before z, so 0 degrees looks along +z and 90 along +x. A target along -x
    // gives -90, which becomes 270 below.
    float yaw = std::fmod(glm::degrees(std::atan2(d.x, d.z)), 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself: -0.00001 does so in a float.
    // Such values count as 0 to stay below 360.
    return yaw >= 359.99995f ? 0.0f : yaw;
}

} // namespace

void WeaponController::Aim() {
    if (!WeaponInstanceData || !WeaponInstanceData->IsOnPlatform()) return;
    GameObject* m = model.Get();
    GameObject* t = target.Get();
    if (!m || !t) return;
    Transform& turret = m->transform();
    const Transform& aim = t->transform();
    if (aimed_ && turret.version() == aimedModelVersion_ && aim.version() == aimedTargetVersion_) return;
    const Vec3& from = TurretPosition(turret);
    turret.SetRotation(glm::angleAxis(glm::radians(Heading(turret, from, aim.position())), math::Up));
    // A version moves on only when a placement that was read goes stale: the turret's, just turned,
    // is read back (its rotation, the cheapest part); the target's was read above.
    (void)turret.rotation();
    aimed_ = true;
    // The versions are stored after the turn, which itself moves the model's version on. Stored
    // earlier, they would differ in the next frame and the aim would be worked out again each
    // time.
    aimedModelVersion_ = turret.version();
    aimedTargetVersion_ = aim.version();
}

// The result refers to a member that a later call may overwrite, so it is for immediate use. A
// turret without a parent never passes the test below and is read anew each time.
const Vec3& WeaponController::TurretPosition(const Transform& turret) {
    const Transform* parent = turret.parent();
    // Bit for bit: a sign of zero in the offset can reach the place.
    const bool same = turretPlaced_ && parent == turretParent_ && parent && parent->version() == turretParentVersion_ &&
                      SameBits(turretLocal_, turret.localPosition());
    if (same) return turretPosition_;
    // Reading the place reads the parent's too, so any later move of an ancestor moves its version on.
    turretPosition_ = turret.position();
    turretParent_ = parent;
    turretParentVersion_ = parent ? parent->version() : 0;
    turretLocal_ = turret.localPosition();
    turretPlaced_ = true;
    return turretPosition_;
}

void WeaponController::FollowPointer() {
    Camera* cam = MainCamera();
    if (!cam || !Input::Instance) return;
    const Ray ray = cam->ScreenPointToRay(Input::Instance->mousePosition());
    const auto distance = plane.Raycast(ray);
    if (!distance) {
        // Where the pointer ray misses the plane the ballista stays where it was, and with no
        // target slot a release there sends it back.
        targetSlot.Reset();
        return;
    }
    transform().SetPosition(ray.GetPoint(*distance));
    const int mask = scene().LayerMask({"MergeSlot", "PlatformSlot"});
    // The same ray that places the ballista picks the slot, so the slot is the one seen under the
    // pointer and not the one below the raised ballista. The mask leaves out hits on other layers.
    const auto hit = scene().physics().Raycast(ray, Physics::Infinity, mask);
    targetSlot.Reset(hit ? &hit->gameObject() : nullptr);
}

void WeaponController::OnPointerDown(const PointerEvent& e) {
    // A press on the interface leaves mouseDown unset, so no drag can grow out of it, except on
    // the ballista the tutorial points at.
    if (Utils::IsTouchOverUi() && !IsTargetOfTutorial) return;
    mouseDown = true;
    initialDragMousePosition = e.screenPosition;
}

void WeaponController::OnPointerDrag(const PointerEvent& e) {
    // A drag under way follows the pointer in Update; until the release nothing here changes it, so
    // the interface hit test (a walk of the whole canvas) is not made for every move.
    if (dragging) return;
    if (Utils::IsTouchOverUi() && !IsTargetOfTutorial) {
        // Crossing the interface before the drag has begun cancels the press; a new press is
        // needed to drag.
        mouseDown = false;
        return;
    }
    if (!mouseDown) return;
    const Screen* screen = Screen::Instance;
    const float w = screen ? float(screen->width) : 1.0f;
    const float h = screen ? float(screen->height) : 1.0f;
    // Both points become fractions of the screen, so the threshold does not depend on the
    // resolution: on a width of 1000 pixels, 20 pixels sideways are a difference of 0.02.
    const Vec2 a = initialDragMousePosition / Vec2(w, h);
    const Vec2 b = e.screenPosition / Vec2(w, h);
    if (Utils::CalculateViewportDistance(a, b, w, h) < DragThreshold) return;
    StartDrag();
}

// The ballista stays a child of its slot's anchor for the whole drag and only its placement
// changes. That is why ReturnToSlot needs no record of the old place and OnPointerUp can still
// find the current slot among the parents.
void WeaponController::StartDrag() {
    if (PointingHandPort* hand = FindPointingHand()) hand->HideHand();
    if (levelGenerator) {
        levelGenerator->ResetAvailableMergeCountdown();
        levelGenerator->ResetWeaponPlacementCountdown();
        levelGenerator->HighlightAvailableSlots();
    }
    dragging = true;
    if (gd) gd->sessionData.isWeaponDragging = true;
    SetShadows(false);
    // The slot ray must reach the slot under the finger, not this ballista's own box.
    SetOwnColliderEnabled(false);
    transform().SetEulerAngles({0.0f, 320.0f, 0.0f});
    // A slot left from before must not count if the release comes before the next Update has cast
    // a ray.
    targetSlot.Reset();
}

void WeaponController::SetShadows(bool on) {
    for (auto* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderer->castShadows = on;
}

void WeaponController::SetOwnColliderEnabled(bool enabled) {
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

bool WeaponController::ReleasedOverTrash() const {
    const ui::EventSystem* events = ui::EventSystem::Instance;
    if (!events || !Input::Instance) return false;
    // All hits are searched, not just the topmost, so the trash button counts even beneath another
    // element.
    for (const auto& hit : events->RaycastAll(Input::Instance->mousePosition()))
        if (hit.name == "TrashButton") return true;
    return false;
}

void WeaponController::EndDrag() {
    // This also runs after a plain tap, so the shared flag is cleared only if this ballista was
    // the one being dragged.
    const bool wasDragging = dragging;
    dragging = false;
    mouseDown = false;
    if (gd && wasDragging) gd->sessionData.isWeaponDragging = false;
    SetShadows(true);
    SetOwnColliderEnabled(true);
    if (levelGenerator) levelGenerator->ClearSlotHighlights();
}

void WeaponController::OnPointerUp(const PointerEvent&) {
    // The drag ends first, so that every early return below leaves shadows, collider and
    // highlights restored. targetSlot survives this and still names the slot of the last Update.
    EndDrag();
    if (!WeaponInstanceData || !gd) return;
    core::board::Board& board = gd->Board();
    if (Utils::IsTouchOverUi() && !IsTargetOfTutorial) {
        if (ReleasedOverTrash()) {
            board.Remove(WeaponInstanceData->slotId);
            scene().Destroy(gameObject());
        } else {
            ReturnToSlot();
        }
        return;
    }
    // Any release off the interface opens a crate, a tap included. After a drag the opened
    // ballista then goes on to its drop as usual.
    if (!WeaponInstanceData->isCrateOpened) {
        board.OpenCrate(*WeaponInstanceData);
        // Looked up again so that Shoot drives the animator found under the ballista once the
        // crate is open.
        animator = GetComponentInChildren<Animator>(true);
        gd->Save(core::data::SaveMoment::BoardChanged);
    }
    GameObject* slotObject = targetSlot.Get();
    if (!slotObject) {
        ReturnToSlot();
        return;
    }
    // A drop on a ballista or a crate means the slot it stands on.
    SlotController* slot = slotObject->GetComponentInParent<SlotController>();
    SlotController* current = GetComponentInParent<SlotController>();
    if (!slot || slot == current) {
        ReturnToSlot();
        return;
    }
    const int from = current ? current->StaticSlotData.instanceId : -1;
    // The board settles the outcome in its own records first, and the cases below only bring the
    // scene into line. It is told about a merge in progress because the ballistas in such a slot
    // are about to be replaced.
    const core::board::DropResult drop =
        board.Drop(WeaponInstanceData, from, slot->StaticSlotData.instanceId, slot->IsMerging);
    switch (drop.kind) {
    case core::board::DropResult::Kind::Moved: PlaceOnEmptySlot(*slot); break;
    case core::board::DropResult::Kind::Swapped: SwapWith(*slot, *current, drop.other); break;
    case core::board::DropResult::Kind::Merged: StartRoutine(MergeRoutine(slot, drop.other->typeId)); break;
    case core::board::DropResult::Kind::Refused: ReturnToSlot(); break;
    }
    targetSlot.Reset();
    // A merge has only begun at this point, so MergeRoutine updates the button once more when it
    // is done.
    if (levelGenerator) levelGenerator->UpdateSpawnButton();
}

void WeaponController::ReturnToSlot() {
    transform().SetLocalPosition(Vec3(0.0f));
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
    // Resetting the model changes its version, so on a platform slot the next Aim turns it to the
    // target again; on a merge slot it keeps this pose.
    if (GameObject* m = model.Get()) m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    targetSlot.Reset();
}

namespace {
GameObject* Anchor(SlotController& slot) {
    GameObject* anchor = core::util::Optional(slot.gameObject(), "PlacementPosition");
    // A slot without a placement child serves as its own anchor.
    return anchor ? anchor : &slot.gameObject();
}
} // namespace

void WeaponController::PlaceOnEmptySlot(SlotController& slot) {
    GameObject* anchor = Anchor(slot);
    transform().SetParent(&anchor->transform());
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
    if (GameObject* m = model.Get()) m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    if (anchor->layer() == scene().NameToLayer("MergeSlot")) {
        transform().SetLocalScale(Vec3(1.0f));
    } else if (CurrentTutorialState() == core::data::TutorialState::Placement2) {
        if (levelGenerator) levelGenerator->SpawnCrate();
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowAndAdvanceTutorialScreen();
    }
    transform().SetLocalPosition(Vec3(0.0f));
    gd->Save(core::data::SaveMoment::BoardChanged);
}

void WeaponController::SwapWith(SlotController& slot, SlotController& current,
                                const std::shared_ptr<WeaponInstance>& other) {
    // Here the instance's model is the whole other ballista, unlike the member of the same name,
    // which is the turning part. If it is gone, only this ballista is moved.
    GameObject* otherObject = other->model.Get();
    transform().SetParent(&Anchor(slot)->transform());
    if (otherObject) otherObject->transform().SetParent(&Anchor(current)->transform());
    // Local offsets count from the parent, so they are zeroed only after both ballistas hang on
    // their new anchors.
    transform().SetLocalPosition(Vec3(0.0f));
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
    if (GameObject* m = model.Get()) m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    if (otherObject) {
        otherObject->transform().SetLocalPosition(Vec3(0.0f));
        otherObject->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    gd->Save(core::data::SaveMoment::BoardChanged);
}

namespace {

void HideLevelAndCollider(GameObject& ballista) {
    if (GameObject* text = core::util::Require(ballista, "WeaponTextContainer")) text->SetActive(false);
    // With its box off, a merging ballista can no longer be hit by the ray that looks for slots.
    if (auto* box = ballista.GetComponentInChildren<BoxCollider>(true)) box->SetEnabled(false);
}

void SwitchOffRenderers(GameObject& ballista) {
    // The ballistas are hidden and not yet destroyed, because the routine still runs on one of
    // them until the merged ballista has finished its pop.
    for (auto* r : ballista.GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
    for (auto* r : ballista.GetComponentsInChildren<TextLabel3D>(true)) r->SetEnabled(false);
}

void PlayMergeState(GameObject& ballista, const char* state) {
    if (auto* anim = ballista.GetComponentInChildren<Animator>(true)) {
        // Shoot may have left a higher speed, such as 2, and the merge state would then end before
        // the fixed wait is over.
        anim->speed = 1.0f;
        anim->Play(state);
    }
}

} // namespace

// Merges this ballista into the one on the slot: it joins the other, both play their halves of the
// animation, the board swaps them for the merged one, and that one pops in size. The slot, the
// other and the merged ballista are held as references and looked up again after each wait, since
// they may be destroyed in between.
Routine WeaponController::MergeRoutine(Ref<SlotController> slotRef, int weaponTypeId) {
    SlotController* slot = slotRef.Get();
    if (!slot || !gd) co_return;
    const int targetSlotId = slot->StaticSlotData.instanceId;
    slot->IsMerging = true;
    for (auto* fx : {fxMerge.Get(), fxMerge2.Get()})
        if (fx) fx->SetActive(false);
    Ref<GameObject> other;
    // The other ballista must be found now, because its board entry is removed further down.
    if (auto entry = gd->GetWeaponInSlot(targetSlotId)) other = entry->model.Get();
    const Vec3 at = other.Get() ? other->transform().position() : Anchor(*slot)->transform().position();
    transform().SetPosition(at);
    for (auto* fx : {fxMerge.Get(), fxMerge2.Get()})
        if (fx) fx->transform().SetPosition(at);
    float x = 0.0f;

    // A level is one more than its type id, so two ballistas of type 3 become type 4, which is
    // level 5, or 3 + 2.
    const int mergedLevel = weaponTypeId + 2;
    bool newLevelMerge = false;
    if (gd->MaxMergeLevel() < mergedLevel) {
        // The record is raised before the screen is shown, so each new level is announced once and
        // later merges to it only play the sound.
        gd->UpdateMaxMergeLevel(mergedLevel);
        newLevelMerge = true;
    }
    if (GameObject* o = other.Get()) HideLevelAndCollider(*o);
    HideLevelAndCollider(gameObject());
    co_await NextFrame();

    if (newLevelMerge) {
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowNewMergeScreen();
        if (levelGenerator) levelGenerator->LogEvent("newLevelMerge");
    } else {
        PlaySound(SfxType::Merge, 0.2f, 1.0f);
    }
    if (GameObject* o = other.Get()) PlayMergeState(*o, "MergeLeft");
    PlayMergeState(gameObject(), "MergeRight");
    co_await WaitSeconds(0.4f);

    // Both old entries leave the board before the merged ballista is made, since it takes the
    // target slot.
    gd->Board().Remove(targetSlotId);
    gd->Board().Remove(WeaponInstanceData->slotId);
    Ref<GameObject> merged = levelGenerator ? levelGenerator->MergeWeapons(targetSlotId, weaponTypeId + 1) : nullptr;
    if (GameObject* o = other.Get()) SwitchOffRenderers(*o);
    SwitchOffRenderers(gameObject());
    if (GameObject* fx = fxMerge.Get()) fx->SetActive(true);
    x = 1.0f;

    while (x < 1.5f) {
        // The scale changes by 10 per second, about 0.05 s each way. Frames of 0.02 s give 1.2,
        // 1.4 and 1.6 before the way back starts.
        x += 10.0f * GameTime::Instance->deltaTime;
        if (GameObject* m = merged.Get()) m->transform().SetLocalScale(Vec3(x));
        co_await NextFrame();
    }
    while (x > 1.0f) {
        x -= 10.0f * GameTime::Instance->deltaTime;
        if (GameObject* m = merged.Get()) m->transform().SetLocalScale(Vec3(x));
        co_await NextFrame();
    }
    if (GameObject* fx = fxMerge2.Get()) fx->SetActive(true);
    // The last step down can pass 1, as 1.35, 1.1, 0.85 with frames of 0.025 s, so the final size
    // is set exactly.
    if (GameObject* m = merged.Get()) m->transform().SetLocalScale(Vec3(1.0f));
    if (GameObject* o = other.Get()) scene().Destroy(*o);
    if (levelGenerator) levelGenerator->UpdateSpawnButton();
    if (SlotController* s = slotRef.Get()) s->IsMerging = false;
    // This comes last because the routine belongs to the object being destroyed.
    scene().Destroy(gameObject());
}

} // namespace orrivex::battle
