// A behaviour attached to a game object. The scene calls its hooks in a fixed order: Awake once when
// its object first becomes active, OnEnable/OnDisable as it goes live or not, Start once before its
// first per-frame call, then FixedUpdate / Update / LateUpdate each frame, trigger and pointer
// contacts, the app's pause / resume / quit, and OnDestroy at the end of the frame it was destroyed in.
#pragma once

#include <array>

#include <cstdint>
#include <type_traits>

#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace orrivex::engine {

class Collider;
class GameObject;
class Scene;
class Transform;

struct PointerEvent {
    Vec2 screenPosition{0.0f}; // pixels, origin bottom left
    Vec3 worldPoint{0.0f};     // where the ray met the collider at press time
    int pointerId = 0;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run on this component's behalf; a routine cannot start while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // An animation event at a clip time, by the name the clip gives it.
    virtual void OnAnimationEvent(const std::string& /*name*/) {}

    // Which of the per-frame calls the component's class declares (FrameCall bits). The scene walks
    // only those components for each call, so the many that do nothing every frame cost nothing.
    enum FrameCall : uint8_t { CallsFixedUpdate = 1, CallsUpdate = 2, CallsLateUpdate = 4, CallsAll = 7 };
    template <class T>
    static constexpr uint8_t FrameCallsOf();

    // What the interface's walks need to know of a component without asking for its type: the
    // interface's own classes name their role, every other component has none. The walks run over
    // the whole interface several times a frame, where type queries cost most of the walk.
    enum class InterfaceRole : uint8_t { None, Canvas, RectTransform, CanvasGroup, RectMask, Graphic };
    InterfaceRole interfaceRole() const { return interfaceRole_; }

    // Grow whenever an interface element's rectangle may have changed: `interfaceTreeVersion` when an
    // element is added, destroyed or moved to another parent, `rectVersion` then and when a size,
    // anchor or pivot changes. Elements keep their parent element and their rectangle until they grow.
    static inline uint64_t interfaceTreeVersion = 1;
    static inline uint64_t rectVersion = 1;
    // Grows whenever the interface's walk may find other elements: an interface component comes to
    // life, stops, is enabled, disabled or destroyed, or an object changes parent or sibling order.
    // Hit tests keep the last walk while it holds (see UiTraversal::CollectForHitTests).
    static inline uint64_t interfaceStateVersion = 1;
    // What the pointer can hit: it grows when a change may alter it, which is only a change to a
    // branch that holds a graphic taking the pointer, or a canvas. Most interface parts that come and
    // go (numbers, labels) take no clicks, so the hit tests keep their walk across them. A change that
    // can wait is noted with its object and looked at when the hit tests next ask, once the new parts
    // have been set up; a removal is looked at at once.
    static void NoteHitChange(GameObject& object);
    static void NoteHitRemoval(const GameObject& object);
    static void HitTestsChanged() {
        ++hitTestVersion_;
        hitNotes_.clear();
    }
    static uint64_t HitTestVersion();

protected:
    explicit Component(InterfaceRole role) : interfaceRole_(role) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    static inline uint64_t hitTestVersion_ = 1;
    static inline std::vector<Ref<GameObject>> hitNotes_;
    uint8_t frameCalls_ = CallsAll;
    uint32_t routineCount_ = 0; // routines running on its behalf, not stopped
    InterfaceRole interfaceRole_ = InterfaceRole::None;
    uint64_t serial_ = 0; // creation order within its scene
    // Its place in the scene's component list, kept up by the scene.
    uint32_t sceneSlot_ = 0;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool startQueued_ = false;
};

// A class that declares (or inherits from a class other than Component that declares) the call takes
// part in it; one that leaves Component's empty one in place does not.
template <class T>
constexpr uint8_t Component::FrameCallsOf() {
    uint8_t calls = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) calls |= CallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) calls |= CallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) calls |= CallsLateUpdate;
    return calls;
}

} // namespace orrivex::engine

#include "engine/GameObject.h"

namespace orrivex::engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
} // namespace orrivex::engine
