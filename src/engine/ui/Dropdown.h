// A picker of one option from a list; each option has a text and an optional picture. The caption
// shows the chosen option; a tap opens the list below the control (above it when there is no room
// below), drawn over everything, with a transparent layer behind it that closes the list when tapped
// outside. Choosing an item sets the value and closes the list.
#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace orrivex::engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
    };

    UiEvent<int> onValueChanged;

    // The look of the opened list.
    float itemHeight = 56.0f;
    float itemFontSize = 22.0f;
    SpriteRef listSprite; // sliced when it has borders
    Color listColor{0.12f, 0.13f, 0.2f, 0.96f};
    Color itemColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color chosenItemColor{1.0f, 1.0f, 1.0f, 0.18f};
    Color itemTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    int listSortingOrder = 30000;

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<OptionData>& more);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; notifies only on a change.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    void SetCaptionText(Label* label);
    void SetCaptionImage(Image* image);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The opened list's object while it is shown; its items are named "Item N: text".
    GameObject* list() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    void Choose(int index);
    Ref<Label> captionText_;
    Ref<Image> captionImage_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<OptionData> options_;
    int value_ = 0;
};

} // namespace orrivex::engine::ui
