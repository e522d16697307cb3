// Text that floats in the world at its object's position and always faces the camera, such as the
// level number over a ballista. Its size is in world units and does not follow the object's scale;
// a minimum pixel height keeps far labels readable.
#pragma once

#include "engine/Component.h"
#include "engine/render/RenderRegistration.h"

#include <string>

namespace orrivex::engine {

class TextLabel3D : public Component {
public:
    std::string text;            // UTF-8, one line
    float size = 0.6f;           // height of a capital letter, world units
    float minPixelHeight = 0.0f; // 0: none
    Vec4 color{1.0f};
    Vec4 outlineColor{0.12f, 0.09f, 0.07f, 1.0f};
    float outlineWidth = 0.15f; // as a fraction of the letter height; 0 for none
    bool bold = true;
    Vec3 offset{0.0f};     // world space, from the object's position
    bool depthTest = true; // false: drawn over the geometry in front of it

    Vec3 anchor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    template <class>
    friend class ComponentList;
    RenderRegistration registration_;
};

} // namespace orrivex::engine
