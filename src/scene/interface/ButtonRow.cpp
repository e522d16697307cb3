/*
 * Lays the active children out in two passes: the first collects them and sums their widths, the
 * second places them from the left end.
 */
#include "scene/interface/ButtonRow.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace orrivex::scene {

using engine::ui::RectTransform;

void ButtonRow::Arrange() {
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (RectTransform* rect = RectTransform::Of(child->gameObject())) {
            shown.push_back(rect);
            width += rect->sizeDelta().x;
        }
    }
    if (shown.empty()) return;
    // The empty check above keeps the unsigned size() - 1 from wrapping. Widths 100 and 60 with
    // gap 18 give 178, so left starts at -89 and centre pivots land at -39 and 59.
    width += gap * float(shown.size() - 1);
    float left = -width * 0.5f;
    for (RectTransform* rect : shown) {
        const float w = rect->sizeDelta().x;
        // The anchored position is the pivot's; children are anchored at the row's centre.
        const engine::Vec2 at(left + w * rect->pivot().x, rect->anchoredPosition().y);
        if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
        left += w + gap;
    }
}

} // namespace orrivex::scene
