// A row of buttons where some may be hidden: its active children stand side by side, centred on the
// row with a gap between them, so a lone button sits in the middle rather than where its partner
// left it. Children are placed by their width (size); the row follows each frame.
#pragma once

#include "engine/Component.h"

namespace orrivex::scene {

class ButtonRow : public engine::Component {
public:
    float gap = 18.0f;

    void LateUpdate() override { Arrange(); }
    void Arrange();
};

} // namespace orrivex::scene
