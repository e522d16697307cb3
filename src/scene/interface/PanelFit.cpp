/*
 * Fits a bottom-to-top stretched panel to its content by moving its offsets. Each pass takes the
 * height the insets leave, reduces it to what the lists or `maxHeight` call for, and splits the
 * rest evenly above and below.
 */
#include "scene/interface/PanelFit.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene {

using namespace engine;

void PanelFit::Fit() {
    ui::RectTransform* panel = ui::RectTransform::Of(gameObject());
    // A panel placed at a fixed size keeps it.
    if (!panel || panel->anchorMin().y != 0.0f || panel->anchorMax().y != 1.0f) return;
    const float available = panel->parentRect().height - insets.y - insets.w;
    float wanted = maxHeight > 0.0f ? std::min(available, maxHeight) : available;
    float needed = 0.0f;
    const float height = panel->rect().height;
    for (const Ref<screens::ListLayout>& ref : lists) {
        const screens::ListLayout* list = ref.Get();
        const ui::RectTransform* window = list ? ui::RectTransform::Of(list->gameObject()) : nullptr;
        // Rows plus everything outside the window: a panel of 800 with a window of 600 and rows of
        // 900 needs 900 + 800 - 600 = 1100.
        const float rows = list ? list->ContentHeight() : 0.0f;
        // The window stretches inside the panel: what is not window (title, tabs, buttons) stays.
        if (window && rows > 0.0f) needed = std::max(needed, rows + height - window->rect().height);
    }
    if (needed > 0.0f) wanted = std::min(available, needed);
    const float margin = std::max(0.0f, available - wanted) * 0.5f;
    const Vec2 min(insets.x, insets.y + margin), max(-insets.z, -(insets.w + margin));
    // This runs every frame, so offsets already within 0.01 are not written again.
    if (glm::any(glm::greaterThan(glm::abs(panel->offsetMin() - min), Vec2(0.01f))) ||
        glm::any(glm::greaterThan(glm::abs(panel->offsetMax() - max), Vec2(0.01f)))) {
        panel->SetOffsetMin(min);
        panel->SetOffsetMax(max);
    }
}

} // namespace orrivex::scene
