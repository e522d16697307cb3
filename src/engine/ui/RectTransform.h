// Where an interface element sits and how big it is, relative to its parent element: anchors (a
// rectangle in fractions of the parent), a pivot (fractions of its own size), a position of the pivot
// relative to the anchors, and a size added to the anchored span. The game object's Transform carries
// the result (the pivot's local position), so rotation and scale of the object and its ancestors turn
// and scale the element, and world positions of interface objects are screen pixels.
//
// Moving the Transform directly (SetLocalPosition) moves the anchored position by the same amount.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <string>

namespace orrivex::engine::ui {

class Canvas;

// The layer of interface elements, and of the models shown on screens: world cameras leave it out.
inline constexpr int UiLayer = 5;

class RectTransform : public Component {
public:
    RectTransform() : Component(InterfaceRole::RectTransform) {}
    // A new object on the "UI" layer with a RectTransform, under `parent` if given.
    static RectTransform& Create(Scene& scene, std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(Scene& scene, std::string name, RectTransform& parent) {
        return Create(scene, std::move(name), &parent.gameObject());
    }
    // The object's RectTransform, or null.
    static RectTransform* Of(const GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Distances of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_); }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // The anchored position stays, so the rectangle moves around the pivot.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Anchors at the parent's corners with the given insets (left, bottom, right, top); fills the parent.
    void Stretch(Vec4 insets = Vec4(0.0f));
    // Anchors and pivot at one point of the parent (fractions), with a fixed size at an offset.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f), Vec2 pivot = Vec2(0.5f));
    // Sets the size along the anchors' span so the element ends up `size` big.
    void SetSize(Vec2 size);

    // The element's rectangle in its own space (origin at the pivot), in canvas units.
    Rect rect() const;
    // The same, given the parent element's rectangle (a walk down the tree knows it already).
    Rect RectIn(const Rect& parentRect) const;
    Vec2 size() const { return rect().size(); }
    // The rectangle of the parent element (or of this one for a top element) in the parent's space.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    // The screen-pixel bounds of the corners.
    Rect WorldRect() const;
    // The point in this element's space (origin at the pivot) under a screen point.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const { return rect().Contains(ScreenToLocal(screenPoint)); }

    // Writes the layout into the Transform. The canvas does this for every element before hit tests
    // and drawing, so changes of a parent's size reach the children.
    void ApplyLayout();
    // The same, given the parent element's rectangle.
    void ApplyLayoutIn(const Rect& parentRect);

private:
    Vec2 PivotPositionIn(const Rect& parentRect) const;
    // `sizeChanged`: the size, anchors or pivot were set; `before` the rectangle's inputs before that.
    void Changed(bool sizeChanged);
    void SizeSet(const std::array<Vec2, 4>& before);
    std::array<Vec2, 4> SizeInputs() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
    Vec3 written_{0.0f};
    bool hasWritten_ = false;
    mutable Rect rect_;
    mutable uint64_t rectVersion_ = 0; // rect_ holds the rectangle while it equals Component::rectVersion
    mutable RectTransform* parent_ = nullptr;
    mutable uint64_t parentVersion_ = 0; // parent_ holds it while it equals Component::interfaceTreeVersion
};

} // namespace orrivex::engine::ui
