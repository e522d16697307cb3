/*
 * Decides whether a control may be used by walking the groups from its object upwards, and
 * refreshes the controls below a group when its answer may change.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace orrivex::engine::ui {

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    RefreshControls();
}

void CanvasGroup::OnEnable() { RefreshControls(); }
void CanvasGroup::OnDisable() { RefreshControls(); }

void CanvasGroup::RefreshControls() {
    // A blocking group still refreshes while being disabled, because its controls may become
    // usable again.
    if (interactable_ && !isActiveAndEnabled()) return; // an idle permissive group changes nothing
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(false)) s->RefreshState(false);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        bool stop = false;
        for (CanvasGroup* g : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable_) return false;
            // Only the climb ends here; the other groups on this object are still asked.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

} // namespace orrivex::engine::ui
