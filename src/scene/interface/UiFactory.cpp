/*
 * Builds interface elements as children of a given parent and returns references to them for
 * further set-up. Group and Fill create the bare rectangle, placed or stretched; Image and Label
 * add their component to one of these. Button is an Image with an optional Label inside and a
 * GameButton on the same object. Sprites are looked up by name through Sprite, which may give
 * null.
 */
#include "scene/interface/UiFactory.h"

#include "engine/Log.h"

#include "engine/GameObject.h"

namespace orrivex::scene {

using namespace engine;

// A missing atlas or an empty name gives null silently, as a plain-coloured element is then
// intended; a name the atlas lacks gives null too, but logs a warning.
ui::SpriteRef UiFactory::Sprite(const std::string& name) const {
    if (!atlas_ || name.empty()) return nullptr;
    if (!atlas_->Contains(name)) {
        engine::Log::Warning("UiFactory: no sprite \"" + name + "\" in the atlas");
        return nullptr;
    }
    return atlas_->GetSprite(name);
}

ui::RectTransform& UiFactory::Group(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene_, name, &parent);
    rect.Place(at, size, offset, at);
    return rect;
}

ui::RectTransform& UiFactory::Fill(GameObject& parent, const std::string& name) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene_, name, &parent);
    rect.Stretch();
    return rect;
}

ui::Image& UiFactory::Image(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset,
                            const std::string& sprite, ui::Color color) {
    ui::RectTransform& rect = Group(parent, name, at, size, offset);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    // A sprite with a border is drawn sliced, so its corners keep their shape when the element's
    // size differs from the sprite's.
    if (image.sprite && image.sprite->border != Vec4(0.0f)) image.type = ui::Image::Type::Sliced;
    return image;
}

ui::Label& UiFactory::Label(GameObject& parent, const std::string& name, const std::string& text,
                            const TextStyle& style) {
    ui::RectTransform& rect = Fill(parent, name);
    auto& label = rect.gameObject().AddComponent<ui::Label>();
    label.text = text;
    label.fontSize = style.size;
    label.bold = style.bold;
    label.alignment = style.alignment;
    label.color = style.color;
    // Text takes no pointer hits, so a press on a button's caption reaches the button's face.
    label.raycastTarget = false;
    if (style.outline) {
        label.outline.enabled = true;
        label.outline.color = {0.1f, 0.08f, 0.06f, 0.85f};
    }
    return label;
}

ui::Label& UiFactory::Label(GameObject& parent, const std::string& name, const std::string& text,
                            const TextStyle& style, Vec2 at, Vec2 size, Vec2 offset) {
    ui::Label& label = Label(parent, name, text, style);
    // The other overload has stretched the label over its parent; this replaces that with the
    // fixed place and size.
    ui::RectTransform::Of(label.gameObject())->Place(at, size, offset, at);
    return label;
}

screens::GameButton& UiFactory::Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset,
                                       const std::string& sprite, ui::Color color, const std::string& text,
                                       const TextStyle& style) {
    // The face's colour is the button's tint in every state but the disabled one, which shows the
    // brown face as it is: enabled buttons saturated, disabled ones plainly brown and grey.
    ui::Image& face = Image(parent, name, at, size, offset, sprite, ui::colors::White);
    if (!text.empty()) Label(face.gameObject(), "Text", text, style);
    auto& button = face.gameObject().AddComponent<screens::GameButton>();
    // Scales the colour but keeps its alpha: a red of 0.5 becomes 0.39 when pressed, and an
    // invisible button stays invisible in every state.
    auto shade = [&color](float k) { return ui::Color(color.r * k, color.g * k, color.b * k, color.a); };
    button.colors.normalColor = color;
    button.colors.highlightedColor = shade(0.96f);
    button.colors.selectedColor = shade(0.96f);
    button.colors.pressedColor = shade(0.78f);
    // An invisible button (a text line's target) stays invisible when disabled.
    button.colors.disabledColor = color.a > 0.0f ? ui::colors::White : color;
    // The face was created white, so the tint is put on at once with a zero-length fade.
    face.CrossFadeColor(color, 0.0f);
    return button;
}

} // namespace orrivex::scene
