// Makes its toggles exclusive: switching one on switches the others off.
#pragma once

#include "engine/Component.h"

#include <vector>

namespace orrivex::engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    // Whether all members may be off at once.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by members.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace orrivex::engine::ui
