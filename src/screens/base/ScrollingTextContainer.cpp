/*
 * Takes queued texts one per pass and spawns a copy of the template for each, as a child of this
 * object. The routine starts once and keeps polling, so texts may be added at any time.
 */
#include "screens/base/ScrollingTextContainer.h"

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::screens {

using namespace engine;

void ScrollingTextContainer::Start() { StartRoutine(ShowTextRoutine()); }

Routine ScrollingTextContainer::ShowTextRoutine() {
    while (true) {
        // Without a template the texts stay queued.
        if (!textQueue.empty() && textTemplate) {
            std::string text = std::move(textQueue.front());
            textQueue.pop_front();
            // An answer overwrites SpawnPos, so a later text without one appears at the last known
            // place.
            if (spawnPosFrom)
                if (const std::optional<Vec2> at = spawnPosFrom()) SpawnPos = *at;
            GameObject& shown = scene().Instantiate(textTemplate, &gameObject());
            if (auto* rect = shown.GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition(SpawnPos);
            if (auto* label = shown.GetComponentInChildren<ui::Label>(true)) label->text = text;
        }
        co_await WaitSeconds(showTextInterval);
    }
}

} // namespace orrivex::screens
