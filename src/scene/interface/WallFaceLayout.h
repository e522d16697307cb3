// Keeps the heads-up display's middle band on the castle wall's courtyard face, whatever the window's
// shape: the enemy's panel, the castle's health, the damage meter, the speed panel, call-boss and
// leave-fight, the side buttons and the bonus boosts stand at fixed distances below (or above) the
// wall's top edge as the battlefield camera shows it. Each element keeps its anchors and its x.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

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
};

} // namespace orrivex::scene
