// A scrolling list (or grid) of rows: stacks the active children of its content from the top, in
// sibling order, with a fixed row height and spacing, and lets the player drag the content up and
// down within its bounds. The object it sits on is the visible window (give it a RectMask to clip
// and an image so that drags anywhere in it are caught). Rows can come and go at any time; the
// layout follows each frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace orrivex::screens {

class ListLayout : public engine::Component, public engine::ui::IDragHandler {
public:
    engine::Ref<engine::GameObject> content;
    int columns = 1;
    float rowHeight = 100.0f;
    // Width of a cell in a grid; a list's rows take the window's width less the padding.
    float cellWidth = 0.0f;
    float spacing = 8.0f;
    float padding = 8.0f;
    // How far the content is scrolled down from its top, in canvas units.
    float scroll = 0.0f;

    void LateUpdate() override;
    void OnDrag(engine::ui::PointerEventData& e) override;

    // Arranges the rows now (tests, and before the first frame).
    void Arrange();
    float ContentHeight() const;
    float MaxScroll() const;

private:
    int RowCount() const;
};

} // namespace orrivex::screens
