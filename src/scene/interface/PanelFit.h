// Keeps a screen's panel as tall as its content, not as tall as the phone: laid out for the 960-unit
// reference, a panel on a taller screen keeps its reference height (or, with lists, the height their
// rows need), centred where its insets put it, instead of stretching into an empty band under its
// content. Lists longer than the screen still get all the height the insets leave. Only a panel that
// stretches from the screen's foot to its top is fitted; one placed at a fixed size keeps it.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "screens/progress/ListLayout.h"

#include <vector>

namespace orrivex::scene {

class PanelFit : public engine::Component {
public:
    // From the screen's edges: left, bottom, right, top.
    engine::Vec4 insets{0.0f};
    // The tallest the panel gets; 0: as tall as the insets allow.
    float maxHeight = 0.0f;
    // When any holds rows, the panel is as tall as the longest of them needs (tabs keep one size), up
    // to what the insets allow; `maxHeight` is then not used.
    std::vector<engine::Ref<screens::ListLayout>> lists;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // Sets the panel's height now.
    void Fit();
};

} // namespace orrivex::scene
