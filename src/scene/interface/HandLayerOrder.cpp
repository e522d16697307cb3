/*
 * Compares sibling indices every late update, where a later sibling draws on top, and moves the
 * layer only when it is on the wrong side.
 */
#include "scene/interface/HandLayerOrder.h"

#include "engine/Transform.h"
#include "screens/base/ScreenManager.h"

namespace orrivex::scene {

void HandLayerOrder::LateUpdate() {
    engine::GameObject* blocker = Blocker.Get();
    engine::GameObject* screens = Screens.Get();
    if (!blocker || !screens) return;
    const screens::ScreenManager* manager = screens::ScreenManager::Instance;
    const screens::BaseScreenController* open = manager ? manager->currentScreen.Get() : nullptr;
    // A missing manager counts as no open screen.
    const bool overScreens = !open || open->IsTutorialOverlay();
    engine::Transform& t = transform();
    const int blockerIndex = blocker->transform().GetSiblingIndex();
    const int screensIndex = screens->transform().GetSiblingIndex();
    const int index = t.GetSiblingIndex();
    // With the blocker at 1 and the layer at 3, an ordinary screen sends the layer to 1.
    if (overScreens && index < screensIndex) t.SetSiblingIndex(screensIndex);
    else if (!overScreens && index > blockerIndex) t.SetSiblingIndex(blockerIndex);
}

} // namespace orrivex::scene
