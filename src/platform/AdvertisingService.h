// The advertising SDK as the game uses it: initialise with the application identifier, keep one
// rewarded advertisement loaded (its load answers come later, through the listeners), ask whether it
// is loaded, show it, and open the mediation test tool. The identifiers are settings of the build.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::platform {

enum class AdShowResult { Rewarded, Closed, Failed };

struct AdRequest {
    std::vector<std::string> testDeviceIds; // empty: a default request
};

struct AdIdentifiers {
    std::string appId;
    std::string rewardedAdUnitId;
    std::vector<std::string> testDeviceIds; // for the mediation test tool
};

struct RewardedAdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
};

class AdvertisingService {
public:
    static inline AdvertisingService* Instance = nullptr;
    using ShowCallback = std::function<void(AdShowResult result, const std::string& message)>;

    virtual ~AdvertisingService() = default;

    virtual const AdIdentifiers& Identifiers() const = 0;

    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    // The second network's mediation adapter and its user-consent flag.
    virtual void InitializeMediationAdapter(bool userConsent) = 0;

    // Listeners of the shared rewarded slot; the id is for RemoveRewardedListener.
    virtual int AddRewardedListener(RewardedAdListener listener) = 0;
    virtual void RemoveRewardedListener(int id) = 0;

    // Every call is answered once, later, through the listeners.
    virtual void LoadRewarded(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsRewardedLoaded() const = 0;
    // Answers later. Showing uses the loaded advertisement up; without one the answer is Failed.
    virtual void ShowRewarded(ShowCallback done) = 0;

    virtual void ShowMediationTestSuite(const AdRequest& request, const std::string& appId) = 0;
    virtual void CloseMediationTestSuite() = 0;
    virtual bool IsMediationTestSuiteOpen() const = 0;
    // What a test tool without a user interface of its own wants the game to show while it is open,
    // as (label, value) lines. A device's SDK draws its own tool and lists nothing.
    virtual std::vector<std::pair<std::string, std::string>> TestSuiteListing() const { return {}; }
};

const char* ToString(AdShowResult result);

} // namespace orrivex::platform
