/*
 * Runs one check per link between the game's parts and adds up those that fail. Three small
 * templates cover the ways a link is found: a static Instance pointer, a port on the object tagged
 * GameController, and a port anywhere in the scene. All of them add to one counter passed by
 * reference, and a failure does not end the run, so a single call covers every link. It has to run
 * after the scene's objects are made, which is why BuildGameScene calls it last.
 */
#include "scene/GameLinks.h"

#include "analytics/game/AnalyticsManager.h"
#include "battle/ports/BattleScreensPort.h"
#include "core/data/GameDataController.h"
#include "core/game/BattlefieldPort.h"
#include "core/game/GameController.h"
#include "core/rules/CorePorts.h"
#include "core/rules/DailyGiftController.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/rules/RewardManager.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "core/util/PortLookup.h"
#include "core/util/UiPointerProbe.h"
#include "debug/options/DebugOptions.h"
#include "screens/base/ScreenManager.h"
#include "screens/hand/HandController.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/WeaponShopPort.h"
#include "screens/tutorial/TutorialFieldPort.h"
#include "screens/tutorial/TutorialScreenController.h"
#include "screens/upgrade/FreeUpgradePorts.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioController.h"
#include "services/notifications/NotificationController.h"
#include "services/purchases/InAppPurchases.h"

#include <typeinfo>

namespace orrivex::scene {

using analytics::AnalyticsManager;
using battle::BattleScreensPort;
using battle::PointingHandPort;
using core::AdAvailabilityPort;
using core::CoreScreensPort;
using core::DailyGiftController;
using core::GameController;
using core::GameDataController;
using core::LevelGeneratorPort;
using core::PlayerLevelHelper;
using core::PurchaseServicePort;
using core::RewardManager;
using core::SlotUnlockPort;
using core::SocialManager;
using core::SpawnButtonPort;
using core::UiPointerProbe;
using screens::WeaponShopPort;
using services::AdManager;
using services::AudioController;
using services::InAppPurchases;
using services::NotificationController;

namespace {

// The game controller's object: the rules and the screens reach the battlefield through it.
constexpr const char* ControllerTag = "GameController";

// Where the port sits matters here: the same component on another object does not satisfy this
// check. Use InScene for a port that may live anywhere.
template <class Port>
void OnController(int& misses) {
    if (!core::util::RequirePortOnTagged<Port>(ControllerTag)) ++misses;
}

template <class Port>
void InScene(int& misses) {
    if (!core::util::RequirePortInScene<Port>()) ++misses;
}

// Only tests that the pointer is set. With no object to ask, the type named in the report is T
// itself, not a derived class.
template <class T>
void Single(int& misses) {
    if (T::Instance) return;
    core::util::ReportMissingPort("Instance", typeid(T));
    ++misses;
}

} // namespace

int CheckGameLinks(bool development) {
    int misses = 0;
    // The one-of-a-kind objects many parts ask for.
    Single<GameDataController>(misses);
    Single<core::util::EventManager>(misses);
    Single<RewardManager>(misses);
    Single<PlayerLevelHelper>(misses);
    Single<DailyGiftController>(misses);
    Single<SocialManager>(misses);
    Single<AnalyticsManager>(misses);
    Single<AudioController>(misses);
    Single<AdManager>(misses);
    Single<InAppPurchases>(misses);
    Single<NotificationController>(misses);
    Single<screens::ScreenManager>(misses);
    Single<screens::ProgressScreenOpener>(misses);
    Single<screens::TutorialScreenController>(misses);
    Single<screens::HandController>(misses);
    // BuildBattlefield adds a probe when there is none, so this depends on the battlefield being
    // built first.
    Single<UiPointerProbe>(misses);

    // Ports on the game controller's object (the level generator and the bridges beside it).
    OnController<GameController>(misses);
    // With no object under the tag none of this group can resolve, so that one cause counts seven
    // times, or eight with development on.
    OnController<LevelGeneratorPort>(misses);
    OnController<SpawnButtonPort>(misses);
    OnController<SlotUnlockPort>(misses);
    OnController<WeaponShopPort>(misses);
    OnController<screens::WeaponVisualPort>(misses);
    OnController<screens::TutorialFieldPort>(misses);
    // The bridge for this port is added by AddDebugTools, which does so only in a development
    // build with a heads-up display. The caller passes the same conditions, so that a normal build
    // does not count a miss for a tool it leaves out.
    if (development) OnController<debug::DebugBattlefieldPort>(misses);

    // Ports anywhere in the scene, answered by the higher parts' components.
    InScene<CoreScreensPort>(misses);
    InScene<AdAvailabilityPort>(misses);
    InScene<PurchaseServicePort>(misses);
    InScene<BattleScreensPort>(misses);
    InScene<PointingHandPort>(misses);
    // Zero means every link resolved. BuildGameScene does not read the count, so a miss does not
    // stop the start.
    return misses;
}

} // namespace orrivex::scene
