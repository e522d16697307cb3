// Shared pieces of the progression screens' layouts: the screen object with its panel, title and
// close button, the text styles and colours, and the builders of each family of screens.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scene/interface/UiFactory.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

#include <functional>
#include <string>

namespace orrivex::scene::progress {

namespace colors {
constexpr engine::ui::Color Gold{1.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f};
constexpr engine::ui::Color Crystal{0x7D / 255.0f, 0xEB / 255.0f, 1.0f, 1.0f};
constexpr engine::ui::Color Violet{0x8B / 255.0f, 0x5C / 255.0f, 0xF6 / 255.0f, 1.0f};
constexpr engine::ui::Color Panel{0.20f, 0.16f, 0.13f, 0.97f};
constexpr engine::ui::Color PanelInner{0.30f, 0.24f, 0.19f, 1.0f};
constexpr engine::ui::Color PanelDim{0.16f, 0.13f, 0.11f, 1.0f};
constexpr engine::ui::Color Green{0.36f, 0.70f, 0.28f, 1.0f};
constexpr engine::ui::Color Blue{0.27f, 0.50f, 0.86f, 1.0f};
constexpr engine::ui::Color Red{0.86f, 0.22f, 0.20f, 1.0f};
constexpr engine::ui::Color Track{0.10f, 0.08f, 0.07f, 0.9f};
constexpr engine::ui::Color Text{0.98f, 0.95f, 0.88f, 1.0f};
} // namespace colors

TextStyle Title();
TextStyle Body(float size = 18.0f);
TextStyle Numbers(float size = 22.0f);
TextStyle ButtonLabel(float size = 20.0f);

// Everything a screen layout needs: the scene, builders over the interface and screen atlases, and
// the object the screens go under.
struct Layout {
    engine::Scene& scene;
    UiFactory ui;
    UiFactory art;
    engine::GameObject& screens;
};

// A new screen object under the screens (inactive, with its group opacity), with a panel inset from
// the screen's edges (left, bottom, right, top) but no taller than on the 960-unit layout, a title by
// term and, when asked, a close button.
struct ScreenFrame {
    engine::GameObject& root;
    engine::GameObject& panel;
};
ScreenFrame NewScreenFrame(Layout& l, const std::string& name, engine::Vec4 insets, const std::string& titleTerm);

template <class T>
T& AddScreen(ScreenFrame& frame) {
    return frame.root.AddComponent<T>();
}

// The round close button at the panel's top right, bound to the screen's close.
screens::GameButton& CloseButton(Layout& l, ScreenFrame& frame, screens::BaseScreenController& screen);

// A label showing a term.
engine::ui::Label& TermLabel(UiFactory& f, engine::GameObject& parent, const std::string& name, const std::string& term,
                             const TextStyle& style, engine::Vec2 at, engine::Vec2 size, engine::Vec2 offset);

// Calls `action` on the component when the button is clicked, as long as the component lives.
template <class T, class Owner>
void Bind(screens::GameButton& button, T& target, void (Owner::*action)()) {
    button.onClick.AddListener([ref = engine::Ref<T>(&target), action] {
        if (T* t = ref.Get()) (t->*action)();
    });
}

// An offer that on a device would play a rewarded advertisement: a watch button (the video mark and
// "WatchAd") and the claim button in the same place inside one container. Advertisements are never
// played, so the container's WatchAdButtonController shows the claim each time the offer is shown;
// callers dress the claim button and bind it.
struct AdOffer {
    engine::GameObject& container;
    screens::GameButton& claim;
};
AdOffer NewAdOffer(UiFactory& f, engine::GameObject& parent, const std::string& name, const std::string& claimName,
                   engine::Vec2 at, engine::Vec2 size, engine::Vec2 offset, const std::string& claimSprite,
                   engine::ui::Color claimColor);

// A horizontal bar (track and fill) whose fill is returned.
engine::ui::Image& Bar(UiFactory& f, engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                       engine::Vec2 size, engine::Vec2 offset, engine::ui::Color fill);

// A scrolling window inset in the panel (left, bottom, right, top); returns the content rows go into.
// The screen's panel takes the height its rows need, up to what its insets allow.
engine::GameObject& ScrollWindow(Layout& l, engine::GameObject& panel, engine::Vec4 insets, float rowHeight,
                                 int columns);

void BuildStoreScreens(Layout& l);
void BuildRewardScreens(Layout& l);
void BuildCharacterScreens(Layout& l);
void BuildAchievementsScreen(Layout& l);
void BuildWelcomeScreen(Layout& l);

} // namespace orrivex::scene::progress
