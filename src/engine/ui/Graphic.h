// Base of everything the interface draws (images, labels): a colour, whether it takes the pointer, an
// optional material, and the tint that control transitions fade (kept apart from `color`, which the
// game sets). Derived classes describe their geometry in their own element space.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace orrivex::engine::ui {

class Canvas;
class MeshBuilder;
class RectTransform;

// A flag that reads and writes as a bool and tells the hit tests when it changes. Turned on, the
// graphic may join their list; turned off, it matters only when their latest walk listed it (labels
// are made taking clicks, as every graphic is, and turned off at once: that costs no walk).
class HitFlag {
public:
    HitFlag(bool value) : value_(value) {}
    HitFlag(const HitFlag& other) : value_(other.value_) {}
    HitFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            if (value || (listedIn_ != 0 && listedIn_ == walks_)) Component::HitTestsChanged();
        }
        return *this;
    }
    HitFlag& operator=(const HitFlag& other) { return *this = other.value_; }
    operator bool() const { return value_; }

    // Called by the hit tests' walk: as it begins, and for each graphic it lists.
    static void NewWalk() { ++walks_; }
    void Listed() { listedIn_ = walks_; }

private:
    static inline uint64_t walks_ = 0;
    bool value_;
    uint64_t listedIn_ = 0;
};

class Graphic : public Component {
public:
    Graphic() : Component(InterfaceRole::Graphic) {}
    Color color = colors::White;
    // Whether the pointer can hit this element (and so the controls on it and above it).
    HitFlag raycastTarget = true;
    // Null draws with the plain shader.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Fades the tint to `target` over `duration` seconds (0: at once), in unscaled time unless told.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
    Color tint() const;

    // Writes the element's triangles; `rect` is its rectangle in its own space.
    virtual void Populate(MeshBuilder& mesh, const Rect& rect) = 0;
    // Whether a point inside the rectangle (element space) takes the pointer.
    virtual bool HitTest(Vec2 /*localPoint*/) const { return true; }

private:
    float Now(bool unscaled) const;
    Color tintFrom_ = colors::White;
    Color tintTo_ = colors::White;
    float fadeStart_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = true;
};

} // namespace orrivex::engine::ui
