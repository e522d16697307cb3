#include "scene/screens/GuideLayout.h"

#include "engine/i18n/Localize.h"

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

} // namespace orrivex::scene::guide
