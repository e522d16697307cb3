/*
 * Holds the flag of a switch, fades its graphic to match and settles each change with the group.
 * Taps and the public setters go through Set, which looks at the other members before switching
 * off and tells the group after switching on. The group changes the flags of the others directly,
 * without their Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace orrivex::engine::ui {

void Toggle::SetGraphic(Graphic* g) {
    graphic_.Reset(g);
    ShowGraphic(true);
}

ToggleGroup* Toggle::group() const { return group_.Alive() ? group_.Get() : nullptr; }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group()) old->Unregister(*this);
    group_.Reset(g);
    if (!g) return;
    g->Register(*this);
    // Joining while on switches off a member that was on before, with notification.
    if (isOn_) g->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool value, bool notify) {
    const bool before = isOn_;
    ToggleGroup* g = group();
    if (!value && g && !g->allowSwitchOff && isOn_) {
        // The only member that is on stays on.
        bool otherOn = false;
        for (Toggle* t : g->Toggles())
            if (t != this && t->isOn()) otherOn = true;
        if (!otherOn) value = true;
    }
    // A refused switch-off has value back at true, so it ends here without a fade or an event.
    if (value == before) return;
    // Stored before the group is told, so listeners of the members it switches off already see
    // this one on. Their events come before this toggle's own.
    isOn_ = value;
    if (isOn_ && g) g->NotifyToggleOn(*this, notify);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic_.Get())
        g->CrossFadeColor(Color(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f), instant ? 0.0f : graphicFadeDuration);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group()) g->Unregister(*this);
}

} // namespace orrivex::engine::ui
