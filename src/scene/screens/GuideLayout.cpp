/*
 * Creates labels whose text comes from a localisation term and shrinks to fit the box, and pins a
 * screen's panel to a fixed size around the middle of its parent.
 */
#include "scene/screens/GuideLayout.h"

#include "engine/i18n/Localize.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::scene::guide {

using namespace engine;

ui::Label& TermText(UiFactory& f, GameObject& parent, const std::string& name, const std::string& term,
                    const TextStyle& style, Vec2 at, Vec2 size, Vec2 offset) {
    ui::Label& label = f.Label(parent, name, term, style, at, size, offset);
    label.bestFit = true;
    label.minSize = 12.0f;
    label.maxSize = style.size;
    label.raycastTarget = false;
    Localize::On(label).SetTerm(term);
    return label;
}

void FixPanelSize(progress::ScreenFrame& frame, Vec2 size) {
    // A panel without a RectTransform is left as it is.
    if (auto* rect = ui::RectTransform::Of(frame.panel)) rect->Place({0.5f, 0.5f}, size);
}

} // namespace orrivex::scene::guide
