/*
 * Keeps the list of toggles that exclude one another and switches the rest off when one comes on.
 * Loops that call listeners run over the separate list Toggles returns, so a listener may register
 * or unregister a toggle without upsetting the loop.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace orrivex::engine::ui {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (r.Alive()) out.push_back(r.Get());
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, as Toggle::Set would otherwise turn the last member back on; the
    // caller's setting is restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Registering the same toggle twice leaves one entry.
    for (const Ref<Toggle>& r : toggles_)
        if (r.Get() == &toggle) return;
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Alive(); });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.Alive() || r.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &toggle && t->isOn()) {
            // Written directly, past the switch-off rule in Toggle::Set. The event comes last, so
            // its listener finds the toggle already off.
            t->isOn_ = false;
            t->ShowGraphic(false);
            if (notify) t->onValueChanged.Invoke(false);
        }
}

} // namespace orrivex::engine::ui
