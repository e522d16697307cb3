/*
 * Asks the platform's advertising service to load a rewarded advertisement and asks again on a
 * timer while none is loaded. Start takes the service, registers a listener and begins the reload
 * loop; before that, or without a service, rewardBasedVideo_ is null and IsAdAvailable answers
 * false. The listener only reports results, since availability is read from the service itself.
 */
#include "services/ads/AdManager.h"

#include "engine/Log.h"
#include "platform/AdvertisingService.h"

namespace orrivex::services {

using namespace engine;
using platform::AdvertisingService;

AdManager::AdManager() { Instance = this; }

AdManager::~AdManager() {
    // Another manager may have taken over Instance since, and its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void AdManager::Start() {
    AdvertisingService* sdk = AdvertisingService::Instance;
    if (!sdk) {
        Log::Warning("AdManager: this platform has no advertising; offers that need a video stay hidden");
        return;
    }
    appId = sdk->Identifiers().appId;
    sdk->Initialize(appId);
    sdk->InitializeMediationAdapter(true);

    rewardBasedVideo_ = sdk;
    platform::RewardedAdListener listener;
    listener.loaded = [ref = Ref<AdManager>(this)] {
        if (AdManager* self = ref.Get()) self->HandleRewardBasedVideoLoaded();
    };
    listener.failedToLoad = [ref = Ref<AdManager>(this)](const std::string& message) {
        if (AdManager* self = ref.Get()) self->HandleRewardBasedVideoFailedToLoad(message);
    };
    // Registered before the first request, so that the answer to it has a listener. OnDestroy
    // takes an id of 0 to mean that none is registered.
    listenerId_ = sdk->AddRewardedListener(std::move(listener));

    RequestRewardBasedVideo();
    StartRoutine(ReloadRoutine());
}

// The stored service is used only if it is still the current Instance, since the pointer kept by
// Start may have outlived it.
void AdManager::OnDestroy() {
    // The slot outlives a scene; its answers must not reach a manager that is gone.
    if (rewardBasedVideo_ && rewardBasedVideo_ == AdvertisingService::Instance && listenerId_ != 0)
        rewardBasedVideo_->RemoveRewardedListener(listenerId_);
    listenerId_ = 0;
    rewardBasedVideo_ = nullptr;
}

bool AdManager::IsAdAvailable() const { return rewardBasedVideo_ && rewardBasedVideo_->IsRewardedLoaded(); }

void AdManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo_) return;
    // A failure comes back through the listener only; the reload routine tries again.
    rewardBasedVideo_->LoadRewarded(platform::AdRequest{}, rewardBasedVideo_->Identifiers().rewardedAdUnitId);
}

void AdManager::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
    if (hooks.logEvent) hooks.logEvent("adFailedToLoad", {{"reason", message}});
}

// Checks at once and then every ReloadPeriod seconds. A load that fails 10 s after a check is
// therefore requested again about 20 s later, not immediately.
Routine AdManager::ReloadRoutine() {
    for (;;) {
        if (rewardBasedVideo_ && !rewardBasedVideo_->IsRewardedLoaded()) RequestRewardBasedVideo();
        co_await WaitSeconds{ReloadPeriod};
    }
}

void AdManager::ShowMediationTestSuite() {
    // Also works before Start has run: the current service is used then, and its own identifier
    // stands in for the empty appId.
    AdvertisingService* sdk = rewardBasedVideo_ ? rewardBasedVideo_ : AdvertisingService::Instance;
    if (!sdk) {
        Log::Warning("AdManager: no advertising SDK, so no mediation test tool");
        return;
    }
    platform::AdRequest request;
    request.testDeviceIds = sdk->Identifiers().testDeviceIds;
    sdk->ShowMediationTestSuite(request, appId.empty() ? sdk->Identifiers().appId : appId);
    if (sdk->IsMediationTestSuiteOpen() && !sdk->TestSuiteListing().empty() && hooks.showTestSuiteScreen)
        hooks.showTestSuiteScreen();
}

} // namespace orrivex::services
