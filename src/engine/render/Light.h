// A directional light: it shines along its object's forward (+z) axis, like the sun. The renderer
// lights the scene with the brightest active one; ambient light is part of RenderSettings.
#pragma once

#include "engine/Component.h"
#include "engine/render/RenderRegistration.h"

namespace orrivex::engine {

class Light : public Component {
public:
    Vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.6f; // 0: no darkening, 1: no direct light in shadow

    Vec3 direction() const; // the way the light travels, normalised

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    template <class>
    friend class ComponentList;
    RenderRegistration registration_;
};

} // namespace orrivex::engine
