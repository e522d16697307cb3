// Small builders for the interface's elements, so layouts read as a list of what is where: panels,
// labels, icons and the game's buttons, with sprites taken by name from an atlas (a plain colour when
// the atlas has no such sprite).
#pragma once

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "screens/base/GameButton.h"

#include <string>

namespace orrivex::scene {

// Anchor points of a parent, as fractions.
namespace anchor {
constexpr engine::Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
constexpr engine::Vec2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
constexpr engine::Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace anchor

struct TextStyle {
    float size = 18.0f;
    bool bold = false;
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
    engine::ui::Color color = engine::ui::colors::White;
    bool outline = false;
};

class UiFactory {
public:
    UiFactory(engine::Scene& scene, const engine::ui::SpriteAtlas* atlas) : scene_(scene), atlas_(atlas) {}

    engine::ui::SpriteRef Sprite(const std::string& name) const;

    // An empty element placed at `at` of its parent.
    engine::ui::RectTransform& Group(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                                     engine::Vec2 size, engine::Vec2 offset = {0, 0});
    // An element that fills its parent.
    engine::ui::RectTransform& Fill(engine::GameObject& parent, const std::string& name);
    engine::ui::Image& Image(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                             engine::Vec2 offset, const std::string& sprite,
                             engine::ui::Color color = engine::ui::colors::White);
    engine::ui::Label& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                             const TextStyle& style);
    engine::ui::Label& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                             const TextStyle& style, engine::Vec2 at, engine::Vec2 size, engine::Vec2 offset);
    screens::GameButton& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                engine::Vec2 offset, const std::string& sprite, engine::ui::Color color,
                                const std::string& text = {}, const TextStyle& style = {});

private:
    engine::Scene& scene_;
    const engine::ui::SpriteAtlas* atlas_;
};

} // namespace orrivex::scene
