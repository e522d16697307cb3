/*
 * Handles the two buttons of the rating prompt: both report an event through the screen manager's
 * hook, which is skipped when there is no manager or hook, and both end in OnCloseButtonClicked.
 * The rate button also marks the game rated and opens the store page in between.
 */
#include "services/rate/RateGameScreenController.h"

#include "core/data/GameDataController.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "platform/UrlOpener.h"
#include "screens/base/ScreenManager.h"

namespace orrivex::services {

using core::GameDataController;

using namespace engine;

namespace {

void LogScreenEvent(const std::string& name) {
    screens::ScreenManager* manager = screens::ScreenManager::Instance;
    if (manager && manager->hooks.logEvent) manager->hooks.logEvent(name, {});
}

} // namespace

std::string RateGameScreenController::StorePageUrl() {
    const AppInfo* app = AppInfo::Instance;
    return std::string(StorePagePrefix) + (app ? app->packageId : std::string());
}

// A component starts once, the first time its screen is shown: later prompts of the same run are not
// counted again.
void RateGameScreenController::Start() { LogScreenEvent("rateScreenOpened"); }

void RateGameScreenController::OnRateButtonClicked() {
    LogScreenEvent("rateButtonClicked");
    // Marked before the page is tried, so the game counts as rated even where there is no opener
    // and only the warning is logged.
    if (GameDataController* gd = GameDataController::Instance) gd->MarkGameRated();
    if (platform::UrlOpener* opener = platform::UrlOpener::Instance) opener->OpenUrl(StorePageUrl());
    else Log::Warning("RateGameScreenController: no way to open {} on this platform", StorePageUrl());
    OnCloseButtonClicked();
}

void RateGameScreenController::OnRateLaterButtonClicked() {
    LogScreenEvent("rateLaterButtonClicked");
    OnCloseButtonClicked();
}

} // namespace orrivex::services
