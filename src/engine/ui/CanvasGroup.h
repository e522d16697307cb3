// Opacity and input switches for a whole branch of the interface: alpha multiplies the colours of every
// element below (nested groups multiply), interactable=false disables every control below, and
// blocksRaycasts=false lets the pointer pass through the branch as if it were not there.
#pragma once

#include "engine/Component.h"

namespace orrivex::engine::ui {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(InterfaceRole::CanvasGroup) {}
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // Stops the groups above from affecting this branch.
    bool ignoreParentGroups = false;

    bool interactable() const { return interactable_; }
    // Controls below change their look at once.
    void SetInteractable(bool value);

    // Whether groups on this object and above allow interaction with an element of `object`.
    static bool AllowsInteraction(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshControls();
    bool interactable_ = true;
};

} // namespace orrivex::engine::ui
