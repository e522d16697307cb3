/*
 * Creates the progression screens under the interface's screen manager and connects the main
 * screen's buttons to them. BuildProgressScreens makes the screens first, then adds the opener to
 * the manager's object and hands it to BindMainScreen, which sets up each button that exists.
 * Last, it wraps the manager's start hook so that the weapon store fills its rows when the game
 * starts. A missing button is skipped, but without a manager nothing is built. A second call would
 * add the screens, the opener and the click listeners again.
 */
#include "scene/screens/ProgressScreens.h"

#include "core/rules/PlayerLevelHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "scene/screens/ProgressLayout.h"
#include "screens/progress/AchievementsButtonController.h"
#include "screens/progress/DailySpinButtonController.h"
#include "screens/progress/LevelUpButtonController.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/progress/WeaponStoreButtonController.h"
#include "screens/progress/WeaponStoreScreenController.h"

namespace orrivex::scene {

using core::PlayerLevelHelper;

using namespace engine;
using namespace progress;

namespace {

// A small badge in a button's top right corner.
ui::Image& Badge(UiFactory& f, GameObject& button, const std::string& name, ui::Color color) {
    ui::Image& badge = f.Image(button, name, anchor::TopRight, {30, 30}, {6, 6}, "Badge", color);
    badge.raycastTarget = false;
    // Starts hidden, so nothing is flagged until the badge is switched on.
    badge.gameObject().SetActive(false);
    return badge;
}

void BindMainScreen(UiFactory& f, MainInterface& ui, screens::ProgressScreenOpener& opener) {
    using Opener = screens::ProgressScreenOpener;
    if (screens::GameButton* store = ui.WeaponStoreButton.Get()) {
        Bind(*store, opener, &Opener::OnWeaponStoreButtonClicked);
        ui::Image& free =
            f.Image(store->gameObject(), "FreeBg", anchor::Top, {84, 28}, {0, 18}, "PanelPill", colors::Green);
        free.raycastTarget = false;
        TermLabel(f, free.gameObject(), "Text", "Free", ButtonLabel(15.0f), anchor::Centre, {80, 26}, {0, 0});
        free.gameObject().SetActive(false);
        // This controller is handed no pointer to the "FreeBg" pill, unlike the spin and
        // achievements controllers with their badges, so check it before renaming or moving the
        // pill.
        store->gameObject().AddComponent<screens::WeaponStoreButtonController>();
    }
    if (screens::GameButton* spin = ui.SpinButton.Get()) {
        Bind(*spin, opener, &Opener::OnDailySpinButtonClicked);
        ui::Image& badge = Badge(f, spin->gameObject(), "FreeIndicator", colors::Red);
        f.Label(badge.gameObject(), "Text", "!", ButtonLabel(18.0f));
        // The indicator is assigned after AddComponent returns, so code that runs while the
        // component is being added does not see it yet.
        spin->gameObject().AddComponent<screens::DailySpinButtonController>().FreeIndicator = &badge.gameObject();
    }
    if (screens::GameButton* avatar = ui.CharacterButton.Get()) Bind(*avatar, opener, &Opener::OnPlayerAvatarClicked);
    if (screens::GameButton* achievements = ui.AchievementsButton.Get()) {
        Bind(*achievements, opener, &Opener::ShowAchievementsScreen);
        ui::Image* badge = ui.AchievementsBadge.Get();
        // The interface may bring its own badge; one is created only when it does not.
        if (!badge) badge = &Badge(f, achievements->gameObject(), "CountBg", colors::Red);
        f.Label(badge->gameObject(), "Count", "0", ButtonLabel(15.0f));
        auto& counter = achievements->gameObject().AddComponent<screens::AchievementsButtonController>();
        counter.countBg = &badge->gameObject();
        // A badge that came with the interface may still be active. One from Badge is hidden
        // already, and hiding it again does no harm.
        badge->gameObject().SetActive(false);
    }
    if (screens::GameButton* levelUp = ui.LevelUpButton.Get()) {
        // Levelling up goes straight to the helper, not through the opener. The instance is looked
        // up at each click, so it need not exist yet while the interface is being built; without
        // one the click does nothing.
        levelUp->onClick.AddListener([] {
            if (PlayerLevelHelper* levels = PlayerLevelHelper::Instance) levels->LevelUp();
        });
        auto& shine = levelUp->gameObject().AddComponent<screens::LevelUpButtonController>();
        shine.ShineMaterial = ui::Material::Create("Shine");
    }
}

} // namespace

void BuildProgressScreens(Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases) {
    screens::ScreenManager* manager = ui.screens.Get();
    if (!manager) return;
    // The achievement rows come from the scene's object pool; a scene without one gets its own.
    if (!ObjectPool::Instance) scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();

    // The first factory draws from the interface atlas and the second from the screen atlas. This
    // object lives only until the function returns, so templates that run later must hold a copy
    // of it.
    Layout l{scene, UiFactory(scene, atlases.ui), UiFactory(scene, atlases.screen), manager->gameObject()};
    BuildStoreScreens(l);
    BuildRewardScreens(l);
    BuildCharacterScreens(l);
    BuildAchievementsScreen(l);
    BuildWelcomeScreen(l);

    auto& opener = manager->gameObject().AddComponent<screens::ProgressScreenOpener>();
    BindMainScreen(l.ui, ui, opener);

    // The store's rows are made once the game has started, after any other start-up work already set.
    auto* store = manager->gameObject().GetComponentInChildren<screens::WeaponStoreScreenController>(true);
    // The old hook is moved into the new one before the assignment replaces it, so earlier
    // start-up work still runs, and runs first. The store is searched for with inactive objects
    // included because its screen is built inactive. It is held through a Ref, so if it is gone by
    // the start the update is skipped.
    manager->hooks.onStart = [previous = std::move(manager->hooks.onStart), storeRef = Ref(store)] {
        if (previous) previous();
        if (auto* s = storeRef.Get()) s->UpdateWithWeaponStoreItems();
    };
}

} // namespace orrivex::scene
