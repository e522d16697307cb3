/*
 * Puts a chosen screen up by itself some time after the scene starts. AddScreenshotStage creates
 * the component and copies the settings into its fields, which must be in place before Start
 * launches the Stage routine. The routine may send a gift cloud, waits, then has OpenScreen find
 * the screen under the screen manager and fill it with sample content where it needs some.
 */
#include "scene/debug/ScreenshotStage.h"

#include "core/data/RewardData.h"
#include "debug/options/DebugOptions.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/upgrade/FreeUpgradePorts.h"
#include "screens/upgrade/FreeUpgradeScreenController.h"

namespace orrivex::scene {

using namespace engine;

namespace {

// The free-upgrade screen pictures a crate; this one holds a level-3 ballista and opens to nothing.
class PictureCrate : public Component, public screens::UpgradeCratePort {
public:
    // Type ids run one below the level here: 2 is the level-3 ballista.
    int CrateWeaponTypeId() const override { return 2; }
    void SpawnCrateNextFrame(int) override {}
};

} // namespace

bool ScreenshotStage::OpenScreen(Scene& scene, const std::string& name) {
    screens::ScreenManager* manager = screens::ScreenManager::Instance;
    if (!manager) return false;
    Transform* child = manager->transform().Find(name);
    auto* target = child ? child->gameObject().GetComponent<screens::BaseScreenController>() : nullptr;
    if (!target) return false;
    auto* opener = screens::ProgressScreenOpener::Instance;
    if (name == "DailyRewardScreen" && opener) {
        // The third day of a login streak: two days behind, the rest ahead.
        opener->ShowDailyRewardScreen(2);
    } else if (name == "ClaimRewardScreen" && opener) {
        // What a gift chest grants.
        core::data::RewardData reward;
        reward.typeId = core::data::RewardType::Gold;
        reward.amount = 1.25;
        reward.subTypeId = 2;
        opener->ShowClaimRewardScreen(reward, true);
    } else if (name == "FreeUpgradeScreen") {
        // The crate lives on a scene object, so the reference handed to the screen outlasts this
        // call.
        auto& crate = scene.CreateObject("PictureCrate").AddComponent<PictureCrate>();
        screens::FreeUpgradeScreenController::ShowFreeUpgradeScreen(3, crate);
    } else {
        // Screens that need no sample data go straight onto the manager's stack. The daily and
        // claim reward screens also end here when there is no opener.
        manager->screenStack.emplace_back(target);
    }
    // True means a screen controller of that name was found and asked to open, not that it is
    // already showing.
    return true;
}

void ScreenshotStage::Start() { StartRoutine(Stage()); }

Routine ScreenshotStage::Stage() {
    // Sent before the wait and the name check, so a gift chest can be pictured with no screen at
    // all.
    if (giftChest) debug::DebugOptions::Current().SpawnGiftCloud();
    if (screen.empty()) co_return;
    co_await WaitSeconds{at};
    if (!OpenScreen(scene(), screen)) Log::Warning("Screenshot stage: no screen named \"{}\"", screen);
}

void AddScreenshotStage(Scene& scene, const Settings& settings) {
    const AppInfo* app = AppInfo::Instance;
    if (!app || !app->development || settings.Get("screenshot").is_null()) return;
    auto& stage = scene.CreateObject("ScreenshotStage").AddComponent<ScreenshotStage>();
    stage.screen = settings.GetString("screenshot/screen");
    stage.at = float(settings.GetDouble("screenshot/at", 1.0));
    stage.giftChest = settings.GetBool("screenshot/giftChest");
}

} // namespace orrivex::scene
