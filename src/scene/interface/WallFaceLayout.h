// Keeps the heads-up display's middle band on the castle wall's courtyard face, whatever the window's
// shape: the enemy's panel, the castle's health, the damage meter, the speed panel, call-boss and
// leave-fight, the side buttons and the bonus boosts stand at fixed distances below (or above) the
// wall's top edge as the battlefield camera shows it. Each element keeps its anchors and its x.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orrivex::scene {

class WallFaceLayout : public engine::Component {
public:
    // The wall's top edge on the courtyard side.
    engine::Vec3 WallTop{0.0f, -0.1f, -1.3f};

    struct Entry {
        engine::Ref<engine::ui::RectTransform> element;
        float below = 0.0f; // interface units from the wall's top edge down to the element's anchored y
    };
    std::vector<Entry> entries;

    // Adds an element (anchored at its parent's vertical middle) where it stands now, for the
    // reference screen whose wall top is `wallTopY` units above the middle.
    void Add(engine::ui::RectTransform& element, float wallTopY);

    void LateUpdate() override;

private:
    // What the wall's top on this element was worked out from.
    struct Inputs {
        uint32_t cameraPlacement = 0;
        uint32_t ownPlacement = 0;
        float fieldOfView = 0.0f;
        int width = 0;
        int height = 0;
        engine::Vec3 wallTop{0.0f};
        bool operator==(const Inputs&) const = default;
    };
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::ui::RectTransform> own_;
    Inputs inputs_;
    std::optional<float> top_; // in this element's space; none while the wall is behind the camera
};

} // namespace orrivex::scene
