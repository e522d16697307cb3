// One ballista on the battlefield. On a platform slot it turns towards the enemy every frame and fires
// at its rate (the shot is the model's animation; the bolt leaves at an event of it). On any slot it
// can be picked up and dragged: dropped on a free slot it moves there, on a ballista of its level the
// two merge into the next level, on any other ballista they swap, on the trash button it is deleted.
#pragma once

#include "core/data/WeaponData.h"
#include "core/data/WeaponInstance.h"
#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/Physics.h"

#include <memory>

namespace orrivex::engine {
class Animator;
class Camera;
class TextLabel3D;
} // namespace orrivex::engine

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class LevelGenerator;
class SlotController;

class WeaponController : public engine::Component {
public:
    // Viewport distance the finger must travel before a drag starts.
    static constexpr float DragThreshold = 0.035f;
    static constexpr float DragPlaneHeight = 3.0f;

    core::data::WeaponData WeaponStaticData;
    std::shared_ptr<core::data::v2::WeaponInstance> WeaponInstanceData;
    bool IsTargetOfTutorial = false;

    bool enemyAvailable = true;
    bool mouseDown = false;
    bool dragging = false;
    engine::Vec2 initialDragMousePosition{0.0f};
    float distanceY = 0.0f;
    engine::Vec3 distanceFromCamera{0.0f};
    engine::Plane plane;
    engine::Ref<engine::GameObject> targetSlot;
    engine::Ref<engine::GameObject> fxMerge;
    engine::Ref<engine::GameObject> fxMerge2;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::TextLabel3D> levelText;
    GameDataController* gd = nullptr;
    LevelGenerator* levelGenerator = nullptr;

    void UpdateData(std::shared_ptr<core::data::v2::WeaponInstance> weaponInstance,
                    const core::data::WeaponData& staticDataWeapon);
    double CalculateDamage() const;
    void FixRootPosition();
    void Shoot();
    bool IsOnPlatformAnchor() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void Aim();
    void FollowPointer();
    void StartDrag();
    void EndDrag();
    void ReturnToSlot();
    void PlaceOnEmptySlot(SlotController& slot);
    // The scene's side of a swap the board has made.
    void SwapWith(SlotController& slot, SlotController& current,
                  const std::shared_ptr<core::data::v2::WeaponInstance>& other);
    void SetShadows(bool on);
    void SetOwnColliderEnabled(bool enabled);
    bool ReleasedOverTrash() const;
    engine::Routine FireRoutine();
    engine::Routine MergeRoutine(engine::Ref<SlotController> slot, int weaponTypeId);

    core::util::ListenerOwner listeners_;
    // The placements the last aim was taken from (Transform::version): while neither the model nor
    // the target has moved, the same turn again would change nothing.
    bool aimed_ = false;
    uint32_t aimedModelVersion_ = 0;
    uint32_t aimedTargetVersion_ = 0;
    // The turret's place in the world, kept while its parent has not moved and its own offset is the
    // same: turning it does not move it, so the turn need not rebuild its matrix to read it back.
    const engine::Vec3& TurretPosition(const engine::Transform& turret);
    const engine::Transform* turretParent_ = nullptr;
    uint32_t turretParentVersion_ = 0;
    engine::Vec3 turretLocal_{0.0f};
    engine::Vec3 turretPosition_{0.0f};
    bool turretPlaced_ = false;
    engine::Camera* MainCamera() const;
};

} // namespace orrivex::battle
