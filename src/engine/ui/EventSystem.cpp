/*
 * Turns the state of mouse button 0 into press, drag, release and click calls on interface
 * objects. Process splits a frame into Press, Hold and Release, which share data_, the event
 * record handed to the handlers. Press asks the raycaster for the top graphic, climbs from there
 * to objects with fitting handlers and keeps them as the targets for the later steps. held_ marks
 * a gesture in progress; Release and CancelPress both end it and clear the shared state.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orrivex::engine::ui {

namespace {

// Disabled or dying components count as having no handler, so the climb in FindHandler passes over
// them to a parent.
template <class H>
H* HandlerOn(Component& c) {
    return c.isActiveAndEnabled() && !c.IsPendingDestroy() ? dynamic_cast<H*>(&c) : nullptr;
}

// The first object from `from` upwards with a live component implementing H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (HandlerOn<H>(*c)) return &t->gameObject();
    return nullptr;
}

// Calls every live H on the object; components are held by handle, as a handler may destroy others.
template <class H, class F>
void Send(GameObject* target, F&& call) {
    if (!target) return;
    std::vector<Ref<Component>> refs;
    for (auto& c : target->components()) refs.emplace_back(c.get());
    // State is tested again right before each call, so a component disabled by an earlier handler
    // is skipped.
    for (auto& r : refs)
        if (r.Alive())
            if (H* h = HandlerOn<H>(*r)) call(*h);
}

bool IsSelfOrBelow(GameObject* object, GameObject* ancestor) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

} // namespace

void EventSystem::Awake() {
    Instance = this;
    // The callback holds a bare `this`, so OnDestroy has to take it out before the object goes.
    if (Runtime::Instance) Runtime::Instance->pointers.isOverUi = [this](Vec2 p) { return IsPointerOverUi(p); };
}

void EventSystem::OnDisable() { CancelPress(); }

void EventSystem::OnDestroy() {
    // If a later instance has taken over Instance, the hook belongs to that one and must stay.
    if (Instance != this) return;
    Instance = nullptr;
    if (Runtime::Instance) Runtime::Instance->pointers.isOverUi = nullptr;
}

void EventSystem::Update() {
    if (Input::Instance) Process(*Input::Instance);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    return Raycaster::RaycastAll(scene(), Canvas::CurrentScreen(), screenPoint);
}

bool EventSystem::IsPointerOverUi(Vec2 screenPoint) const {
    return Raycaster::TopHit(scene(), Canvas::CurrentScreen(), screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverUi() const {
    return Input::Instance && IsPointerOverUi(Input::Instance->mousePosition());
}

GameObject* EventSystem::TopHit(Vec2 position, std::vector<RaycastResult>* all) const {
    if (!all) {
        Graphic* top = Raycaster::TopHit(scene(), Canvas::CurrentScreen(), position);
        return top ? &top->gameObject() : nullptr;
    }
    std::vector<RaycastResult> hits = RaycastAll(position);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    if (all) *all = std::move(hits);
    return top;
}

void EventSystem::Process(const Input& input) {
    if (!isActiveAndEnabled()) return;
    if (GameTime::Instance) {
        // A second call in the same frame finds the same frame count and returns, so a press is
        // not handled twice when both Update and an outside caller get here.
        if (GameTime::Instance->frameCount == lastProcessedFrame_) return;
        lastProcessedFrame_ = GameTime::Instance->frameCount;
    }
    const Vec2 pos = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        if (held_) Release(lastPosition_); // a press we never saw end (focus lost)
        // A slow frame may hold the press and the moves after it: the press goes where it went down,
        // and the moves that followed it are seen at once, as the next frame would have.
        const Vec2 at = input.pressPosition(0);
        Press(at);
        if (input.GetMouseButton(0) && pos != at) Hold(pos);
    } else if (held_ && input.GetMouseButton(0)) {
        Hold(pos);
    }
    // Not an else branch: a press and release within one frame run Press and Release in the same
    // call, so a quick tap still clicks.
    if (held_ && input.GetMouseButtonUp(0)) Release(pos);
}

void EventSystem::Press(Vec2 position) {
    held_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    lastPosition_ = position;
    GameObject* hit = TopHit(position);
    data_.hovered = hit;

    GameObject* pressTarget = FindHandler<IPointerPressHandler>(hit);
    // A press handler at any level wins over a click handler, even a nearer one. A target with
    // only a click handler is remembered but gets no press call.
    GameObject* taken = pressTarget ? pressTarget : FindHandler<IPointerClickHandler>(hit);
    pressed_.Reset(taken);
    data_.pressed = taken;
    data_.eligibleForClick = taken != nullptr;
    Send<IPointerPressHandler>(pressTarget, [&](IPointerPressHandler& h) { h.OnPointerPress(data_); });

    dragTarget_.Reset(FindHandler<IDragHandler>(hit));
    bool immediate = false;
    // One handler that refuses the threshold is enough to start the drag now, before any movement.
    Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { immediate = immediate || !h.UsesDragThreshold(); });
    if (immediate) {
        data_.dragging = true;
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnBeginDrag(data_); });
    }
    UpdatePressedLook(hit);
}

void EventSystem::Hold(Vec2 position) {
    data_.delta = position - lastPosition_;
    data_.position = position;
    lastPosition_ = position;
    GameObject* hit = TopHit(position);
    data_.hovered = hit;

    // Distance is measured from the press point, not from the last frame, so slow moves add up:
    // from (100, 100) to (106, 108) is 10 and starts the drag at the default threshold.
    if (dragTarget_.Alive() && !data_.dragging && glm::length(position - data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnBeginDrag(data_); });
        if (dragTarget_.Get() != pressed_.Get()) {
            // Another object (a list scrolled under a button) took the gesture: no click.
            Send<IPointerReleaseHandler>(pressed_.Get(), [&](IPointerReleaseHandler& h) { h.OnPointerRelease(data_); });
            data_.eligibleForClick = false;
            pressed_.Reset();
            data_.pressed = nullptr;
        }
    }
    // Also runs in the frame the drag began, so that frame's movement is not lost.
    if (data_.dragging && dragTarget_.Alive() && data_.delta != Vec2(0.0f))
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    UpdatePressedLook(hit);
}

void EventSystem::Release(Vec2 position) {
    data_.delta = position - lastPosition_;
    data_.position = position;
    GameObject* hit = TopHit(position);
    data_.hovered = hit;
    if (data_.dragging && dragTarget_.Alive() && data_.delta != Vec2(0.0f))
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });

    GameObject* pressed = pressed_.Alive() ? pressed_.Get() : nullptr;
    Send<IPointerReleaseHandler>(pressed, [&](IPointerReleaseHandler& h) { h.OnPointerRelease(data_); });
    // Release handlers may have destroyed the object, hence the second Alive test before `pressed`
    // is used. The click needs the climb from the release point to end at the pressed object:
    // sliding off and back can still click, letting go elsewhere does not.
    if (pressed && data_.eligibleForClick && pressed_.Alive() && pressed->activeInHierarchy() &&
        FindHandler<IPointerClickHandler>(hit) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging && dragTarget_.Alive())
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnEndDrag(data_); });

    UpdatePressedLook(nullptr);
    held_ = false;
    pressed_.Reset();
    dragTarget_.Reset();
    data_ = PointerEventData{};
}

// Ends the gesture without a click; the targets still get their release and end of drag, so they
// are not left waiting for them.
void EventSystem::CancelPress() {
    if (!held_) return;
    Send<IPointerReleaseHandler>(pressed_.Alive() ? pressed_.Get() : nullptr,
                                 [&](IPointerReleaseHandler& h) { h.OnPointerRelease(data_); });
    if (data_.dragging && dragTarget_.Alive())
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnEndDrag(data_); });
    UpdatePressedLook(nullptr);
    held_ = false;
    pressed_.Reset();
    dragTarget_.Reset();
    data_ = PointerEventData{};
}

void EventSystem::UpdatePressedLook(GameObject* hovered) {
    GameObject* pressed = pressed_.Alive() ? pressed_.Get() : nullptr;
    // When the pressed object changes or is dropped, the former one is told the pointer left
    // before the new one gets its state.
    if (pressedLook_.Alive() && pressedLook_.Get() != pressed)
        for (Selectable* s : pressedLook_->GetComponents<Selectable>()) s->SetPointerInside(false);
    pressedLook_.Reset(pressed);
    if (pressed) {
        const bool inside = IsSelfOrBelow(hovered, pressed);
        for (Selectable* s : pressed->GetComponents<Selectable>()) s->SetPointerInside(inside);
    }
}

} // namespace orrivex::engine::ui
