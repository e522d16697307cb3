/*
 * Computes element rectangles from anchors, pivot and size, and writes the pivot's position into
 * the Transform. Setters record the size inputs, change the fields and pass through SizeSet, which
 * invalidates cached rectangles and lays out this element and, if its size inputs changed, those
 * below. Rectangles and parent links are cached against shared version counters. World and screen
 * queries combine the rectangle with the Transform's matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <limits>

namespace orrivex::engine::ui {

RectTransform& RectTransform::Create(Scene& scene, std::string name, GameObject* parent) {
    GameObject& obj = scene.CreateObject(std::move(name), parent);
    obj.SetLayer(UiLayer);
    return obj.AddComponent<RectTransform>();
}

// Components waiting to be destroyed are skipped. The cast relies on the role that the constructor
// sets.
RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->interfaceRole() == InterfaceRole::RectTransform && !c->IsPendingDestroy())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

// Looks only one level up: if the parent object has no RectTransform, this element counts as a top
// element. The link, including a null one, is kept until the tree version changes.
RectTransform* RectTransform::parentRectTransform() const {
    if (parentVersion_ != interfaceTreeVersion) {
        Transform* p = transform().parent();
        parent_ = p ? Of(p->gameObject()) : nullptr;
        parentVersion_ = interfaceTreeVersion;
    }
    return parent_;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

// May recurse up through the parents. A top element has no anchored span, so its size is sizeDelta
// alone.
Rect RectTransform::rect() const {
    if (rectVersion_ == rectVersion) return rect_;
    if (RectTransform* parent = parentRectTransform()) rect_ = RectIn(parent->rect());
    else rect_ = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    rectVersion_ = rectVersion;
    return rect_;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vec2 size = sizeDelta_ + parentRect.size() * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : rect();
}

// The reference point lies between the anchors at the pivot's fraction. For a parent spanning -100
// to 100, anchors 0 and 1 and pivot 0.5 give 0, to which the anchored position is added.
Vec2 RectTransform::PivotPositionIn(const Rect& pr) const {
    Vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchorAtPivot + anchoredPosition_;
}

void RectTransform::ApplyLayout() {
    // A top element is placed by its canvas.
    if (RectTransform* parent = parentRectTransform()) ApplyLayoutIn(parent->rect());
}

void RectTransform::ApplyLayoutIn(const Rect& parentRect) {
    Transform& t = transform();
    Vec3 local = t.localPosition();
    // A difference from the last written position means the Transform was moved directly. If 30
    // was written and 35 is found, the anchored position grows by 5. This must precede the
    // target's calculation, or the move would be overwritten. On the first layout there is nothing
    // to compare with, so the Transform's own x and y are replaced.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ += Vec2(local.x - written_.x, local.y - written_.y);
    Vec2 p = PivotPositionIn(parentRect);
    Vec3 target(p.x, p.y, local.z);
    if (!hasWritten_ || target != local) t.SetLocalPosition(target);
    written_ = target;
    hasWritten_ = true;
}

void RectTransform::SizeSet(const std::array<Vec2, 4>& before) {
    // Setting the size it already has moves nothing below: the children keep their places.
    const bool changed = before != SizeInputs();
    // Must come before Changed, because the children read this rectangle while they are laid out
    // and would otherwise get the cached old one.
    if (changed) ++rectVersion;
    Changed(changed);
}

// A pure move stops here: children are positioned relative to this pivot and follow through the
// Transform. The recursion passes only through objects that have a RectTransform.
void RectTransform::Changed(bool sizeChanged) {
    ApplyLayout();
    if (!sizeChanged) return;
    // Children anchored to this element's edges follow at once, not only at the next layout pass.
    for (Transform* child : transform().children())
        if (RectTransform* rt = Of(child->gameObject())) rt->Changed(true);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    const auto before = SizeInputs();
    anchorMin_ = v;
    SizeSet(before);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    const auto before = SizeInputs();
    anchorMax_ = v;
    SizeSet(before);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const auto before = SizeInputs();
    anchorMin_ = min;
    anchorMax_ = max;
    SizeSet(before);
}
void RectTransform::SetPivot(Vec2 v) {
    const auto before = SizeInputs();
    pivot_ = v;
    SizeSet(before);
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    ApplyLayout(); // takes in any direct move of the Transform first
    anchoredPosition_ = v;
    Changed(false);
}
void RectTransform::SetSizeDelta(Vec2 v) {
    const auto before = SizeInputs();
    sizeDelta_ = v;
    SizeSet(before);
}

// The opposite corner is read before any field changes, so it stays put. With offsetMax 50 and a
// new minimum of -30, the size becomes 80 and, at pivot 0.5, the position 10.
void RectTransform::SetOffsetMin(Vec2 v) {
    const auto before = SizeInputs();
    Vec2 offsetMaxNow = offsetMax();
    sizeDelta_ = offsetMaxNow - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    SizeSet(before);
}

// Mirror of SetOffsetMin: the lower-left corner is held while the size and pivot position are
// worked out again.
void RectTransform::SetOffsetMax(Vec2 v) {
    const auto before = SizeInputs();
    Vec2 offsetMinNow = offsetMin();
    sizeDelta_ = v - offsetMinNow;
    anchoredPosition_ = offsetMinNow + sizeDelta_ * pivot_;
    SizeSet(before);
}

void RectTransform::Stretch(Vec4 insets) {
    const auto before = SizeInputs();
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    // Right and top insets point inwards, hence the minus signs. Insets of 10 left and 20 right
    // give a sizeDelta of -30 and, at pivot 0.5, a position of -5.
    Vec2 offMin(insets.x, insets.y), offMax(-insets.z, -insets.w);
    sizeDelta_ = offMax - offMin;
    anchoredPosition_ = offMin + sizeDelta_ * pivot_;
    SizeSet(before);
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
    const auto before = SizeInputs();
    // Equal anchors leave no span, so sizeDelta is the full size whatever the parent's size.
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    SizeSet(before);
}

void RectTransform::SetSize(Vec2 size) {
    const auto before = SizeInputs();
    Vec2 span(0.0f);
    // The anchored span already supplies part of the size: half of a 200-wide parent gives 100, so
    // a width of 150 needs a sizeDelta of 50. A later resize of the parent still changes the
    // result.
    if (RectTransform* parent = parentRectTransform()) span = parent->rect().size() * (anchorMax_ - anchorMin_);
    sizeDelta_ = size - span;
    SizeSet(before);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Mat4& m = transform().localToWorldMatrix();
    Rect r = rect();
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

// For a turned element this is larger than the element: a square of side 100 turned 45 degrees has
// bounds about 141 wide.
Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    // Interface elements turn only within the screen plane, so the 2D part of the matrix is enough.
    const Mat4& m = transform().localToWorldMatrix();
    Vec2 a(m[0]), b(m[1]), t(m[3]);
    // Solves the 2D system by determinants. With scale 2 and translation 100, screen x 120 gives
    // 20 * 2 / 4 = 10.
    float det = a.x * b.y - b.x * a.y;
    if (std::fabs(det) < 1e-12f) return Vec2(std::numeric_limits<float>::infinity()); // scaled to nothing
    Vec2 d = screenPoint - t;
    return {(d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det};
}

} // namespace orrivex::engine::ui
