// Keeps one rewarded advertisement loaded so that the offers which depend on one (the welcome-back
// screen, the store's free ballista and its badge) can ask whether it is there. Advertisements are
// never played: an offer that names one is claimed at once. A failed load is written to the log and to
// analytics and tried again by the reload routine, at most once every 30 s. It also opens the SDK's
// mediation test tool for the settings screen.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "core/rules/CorePorts.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace orrivex::platform {
class AdvertisingService;
}

namespace orrivex::services {

using core::AdAvailabilityPort;
using core::AnalyticsEventHook;

class AdManager : public engine::Component, public AdAvailabilityPort {
public:
    static inline AdManager* Instance = nullptr;
    static constexpr float ReloadPeriod = 30.0f;

    struct Hooks {
        AnalyticsEventHook logEvent;
        // Shows the game's own screen for a test tool that lists its settings instead of drawing itself.
        std::function<void()> showTestSuiteScreen;
    };

    AdManager();
    ~AdManager() override;

    Hooks hooks;
    // The advertising SDK's application identifier, as the build's settings give it.
    std::string appId;

    void Start() override;
    void OnDestroy() override;

    bool IsAdAvailable() const override;
    void ShowMediationTestSuite();

    // The SDK's shared rewarded slot; null before start or when the platform has no advertising.
    platform::AdvertisingService* rewardBasedVideo() const { return rewardBasedVideo_; }

private:
    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    engine::Routine ReloadRoutine();

    platform::AdvertisingService* rewardBasedVideo_ = nullptr;
    int listenerId_ = 0;
};

} // namespace orrivex::services
