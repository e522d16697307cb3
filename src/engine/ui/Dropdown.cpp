/*
 * Keeps a list of options with one chosen index, and builds the pop-up list out of scene objects
 * when it opens. A click toggles Show and Hide; Show creates a canvas-wide layer and the list,
 * each with its own sorted canvas, and wires their buttons back to this object. Changes to the
 * options, the value or the caption targets end in RefreshShownValue. The list_ handle tells
 * whether the list is open, and Hide clears it together with blocker_.
 */
#include "engine/ui/Dropdown.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace orrivex::engine::ui {

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options_.insert(options_.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The empty case is split off because std::clamp needs a low bound not above the high one,
    // which would be -1 here. With 3 options, 7 becomes 2.
    v = options_.empty() ? 0 : std::clamp(v, 0, int(options_.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Label* label) {
    captionText_.Reset(label);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_.Reset(image);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // value_ must index options_ here: Set clamps it, ClearOptions zeroes it, and adding only
    // makes the vector longer.
    const OptionData* chosen = options_.empty() ? nullptr : &options_[size_t(value_)];
    if (Label* l = captionText_.Get()) l->text = chosen ? chosen->text : std::string();
    if (Image* i = captionImage_.Get()) {
        i->sprite = chosen ? chosen->image : nullptr;
        // An Image without a sprite would draw a plain colour block, so it is switched off
        // instead.
        i->SetEnabled(bool(i->sprite));
    }
}

bool Dropdown::IsExpanded() const { return list_.Alive(); }
GameObject* Dropdown::list() const { return list_.Alive() ? list_.Get() : nullptr; }

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || options_.empty()) return;
    RectTransform* self = GetComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    if (!canvas) return;
    Scene& s = scene();

    // The catcher behind the list covers the whole canvas and closes the list.
    RectTransform& blocker = RectTransform::Create(s, "Dropdown Blocker", &canvas->rootCanvas()->gameObject());
    blocker.Stretch();
    Canvas& blockerCanvas = blocker.gameObject().AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    // One step under the list, so the layer gets the taps outside it and the items keep theirs.
    blockerCanvas.sortingOrder = listSortingOrder - 1;
    blocker.gameObject().AddComponent<Image>().color = colors::Clear;
    Button& close = blocker.gameObject().AddComponent<Button>();
    close.transition = Selectable::Transition::None;
    close.onClick.AddListener([this] { Hide(); });
    blocker_.Reset(&blocker.gameObject());

    RectTransform& list = RectTransform::Create(s, "Dropdown List", &self->gameObject());
    const float height = itemHeight * float(options_.size());
    // Anchored to the control's bottom edge with the pivot at its own top, the list hangs down at
    // the control's width; 5 options of 56 make it 280 high.
    list.SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    list.SetPivot(Vec2(0.5f, 1.0f));
    list.SetSizeDelta(Vec2(0.0f, height));
    list.SetAnchoredPosition(Vec2(0.0f));
    if (list.WorldRect().y < 0.0f) {
        // No room below: open upwards.
        list.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f));
        list.SetPivot(Vec2(0.5f, 0.0f));
    }
    Canvas& listCanvas = list.gameObject().AddComponent<Canvas>();
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = listSortingOrder;
    Image& background = list.gameObject().AddComponent<Image>();
    background.sprite = listSprite;
    background.type = listSprite && listSprite->HasBorder() ? Image::Type::Sliced : Image::Type::Simple;
    background.color = listColor;
    list_.Reset(&list.gameObject());

    for (size_t i = 0; i < options_.size(); ++i) {
        const OptionData& o = options_[i];
        RectTransform& item = RectTransform::Create(s, "Item " + std::to_string(i) + ": " + o.text, list);
        item.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f));
        item.SetPivot(Vec2(0.5f, 1.0f));
        item.SetSizeDelta(Vec2(0.0f, itemHeight));
        // Items stack down from the top edge: item 2 at height 56 sits at -112.
        item.SetAnchoredPosition(Vec2(0.0f, -itemHeight * float(i)));
        item.gameObject().AddComponent<Image>().color = int(i) == value_ ? chosenItemColor : itemColor;
        Button& pick = item.gameObject().AddComponent<Button>();
        const int index = int(i);
        pick.onClick.AddListener([this, index] { Choose(index); });

        float textLeft = 14.0f;
        if (o.image) {
            RectTransform& picture = RectTransform::Create(s, "Item Image", item);
            // At height 56 the picture is 44 wide and the text starts at 62: 8 of inset, the
            // picture, then 10 of gap.
            const float side = itemHeight - 12.0f;
            picture.Place(Vec2(0.0f, 0.5f), Vec2(side), Vec2(8.0f, 0.0f), Vec2(0.0f, 0.5f));
            Image& img = picture.gameObject().AddComponent<Image>();
            img.sprite = o.image;
            img.preserveAspect = true;
            img.raycastTarget = false;
            textLeft = side + 18.0f;
        }
        RectTransform& caption = RectTransform::Create(s, "Item Label", item);
        caption.Stretch(Vec4(textLeft, 0.0f, 10.0f, 0.0f));
        Label& label = caption.gameObject().AddComponent<Label>();
        label.text = o.text;
        label.fontSize = itemFontSize;
        label.alignment = Label::Alignment::MiddleLeft;
        label.color = itemTextColor;
        label.raycastTarget = false;
    }
}

void Dropdown::Choose(int index) {
    // Listeners run while the list is still open. Picking the option already chosen tells nobody
    // but still closes the list.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    for (Ref<GameObject>* r : {&list_, &blocker_}) {
        if (GameObject* o = r->Alive() ? r->Get() : nullptr) {
            // Deactivating first takes the object out of use even if its destruction is carried
            // out later.
            o->SetActive(false);
            scene().Destroy(*o);
        }
        // Cleared handles make a second Hide do nothing, as when OnDestroy follows OnDisable.
        r->Reset();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

} // namespace orrivex::engine::ui
