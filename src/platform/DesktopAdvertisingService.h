// The desktop's advertising SDK. Loads answer after "ads/loadDelaySeconds" with the outcome the
// settings script (loaded, failed with a message, no network), shows answer as "ads/showOutcome"
// says. The mediation test tool has no window of its own: it lists the identifiers and the
// simulation's settings for the game to show while it is open. Everything it was asked is kept in
// "ads.json" in the data folder.
#pragma once

#include "platform/AdvertisingService.h"
#include "platform/DesktopContext.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

#include <map>

namespace orrivex::platform {

class DesktopAdvertisingService : public AdvertisingService {
public:
    explicit DesktopAdvertisingService(const DesktopContext& context);
    ~DesktopAdvertisingService() override;

    const AdIdentifiers& Identifiers() const override { return ids_; }
    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return initialized_; }
    void InitializeMediationAdapter(bool userConsent) override;
    int AddRewardedListener(RewardedAdListener listener) override;
    void RemoveRewardedListener(int id) override;
    void LoadRewarded(const AdRequest& request, const std::string& adUnitId) override;
    bool IsRewardedLoaded() const override { return loaded_; }
    void ShowRewarded(ShowCallback done) override;
    void ShowMediationTestSuite(const AdRequest& request, const std::string& appId) override;
    void CloseMediationTestSuite() override;
    bool IsMediationTestSuiteOpen() const override { return testSuiteOpen_; }
    // The identifiers and the simulation's settings, and what the slot has done so far.
    std::vector<std::pair<std::string, std::string>> TestSuiteListing() const override;

    const RecordFile& File() const { return file_; }

private:
    void AnswerLoad(int attempt, const std::string& adUnitId);
    void NotifyLoaded();
    void NotifyFailed(const std::string& message);
    void Note(const Record& entry);

    Dispatcher& dispatcher_;
    ServiceSettings settings_;
    RecordFile file_;
    Record record_;
    AdIdentifiers ids_;
    std::map<int, RewardedAdListener> listeners_;
    int nextListener_ = 1;
    int loadAttempts_ = 0;
    bool initialized_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool testSuiteOpen_ = false;
};

} // namespace orrivex::platform
