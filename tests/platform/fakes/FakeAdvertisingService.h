// An advertising service for tests: records every call and answers loads and shows from scripts,
// through the dispatcher (so on the next Pump, or after `answerDelay`), as the real SDK would.
#pragma once

#include "platform/AdvertisingService.h"
#include "platform/Dispatcher.h"

#include <deque>
#include <map>
#include <optional>

namespace orrivex::platform::test {

// Lets a test play the ad network. LoadRewarded and ShowRewarded note the call and choose their
// outcome at once, then post the answer to the dispatcher, so listeners and callbacks run from a
// later Pump. The `loaded` flag ties the two together: a successful load sets it when its answer
// is delivered, and a show uses it up.
class FakeAdvertisingService : public AdvertisingService {
public:
    struct LoadAnswer {
        bool loaded = true;
        std::string message; // the failure message when not loaded
    };

    explicit FakeAdvertisingService(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    // Posted load answers capture this object, so those still waiting are withdrawn before it
    // goes. The dispatcher must therefore outlive the fake.
    ~FakeAdvertisingService() override { dispatcher_.Cancel(this); }

    // Scripts: taken from the front, one per call; when empty the default answers.
    std::deque<LoadAnswer> loadAnswers;
    LoadAnswer defaultLoadAnswer;
    std::deque<AdShowResult> showAnswers;
    double answerDelay = 0.0;

    // What the game did.
    AdIdentifiers identifiers{"fake-app", "fake-rewarded", {"fake-test-device"}};
    std::optional<std::string> initializedWith;
    std::optional<bool> mediationConsent;
    std::vector<std::pair<AdRequest, std::string>> loadRequests;
    int showRequests = 0;
    std::vector<std::pair<AdRequest, std::string>> testSuiteOpenings;

    const AdIdentifiers& Identifiers() const override { return identifiers; }
    void Initialize(const std::string& appId) override { initializedWith = appId; }
    bool IsInitialized() const override { return initializedWith.has_value(); }
    void InitializeMediationAdapter(bool userConsent) override { mediationConsent = userConsent; }
    // Ids start at 1 and are not reused after removal. The map is ordered by id, so listeners are
    // called in the order they were added.
    int AddRewardedListener(RewardedAdListener listener) override {
        listeners_[nextListener_] = std::move(listener);
        return nextListener_++;
    }
    void RemoveRewardedListener(int id) override { listeners_.erase(id); }

    void LoadRewarded(const AdRequest& request, const std::string& adUnitId) override {
        loadRequests.emplace_back(request, adUnitId);
        // Taken when the load is requested, not when it is answered, so script changes made after
        // this call affect later loads only.
        LoadAnswer answer = Take(loadAnswers, defaultLoadAnswer);
        dispatcher_.Post(this, answerDelay, [this, answer] {
            // A failed load leaves the flag alone, so an ad loaded earlier can still be shown.
            if (answer.loaded) loaded = true;
            // Iterating over a copy lets a listener add or remove listeners from inside its
            // callback. One removed during the round is still called in that round.
            auto listeners = listeners_;
            for (auto& [id, l] : listeners) {
                if (answer.loaded && l.loaded) l.loaded();
                if (!answer.loaded && l.failedToLoad) l.failedToLoad(answer.message);
            }
        });
    }
    bool IsRewardedLoaded() const override { return loaded; }
    void ShowRewarded(ShowCallback done) override {
        ++showRequests;
        // Without a loaded ad the show fails and the script is not touched, so its front entry
        // waits for the next show that has an ad.
        AdShowResult result = loaded ? Take(showAnswers, AdShowResult::Rewarded) : AdShowResult::Failed;
        // Cleared at the call and not at the answer, so a second show before another load is
        // delivered fails.
        loaded = false;
        dispatcher_.Post(this, answerDelay, [result, done = std::move(done)] {
            if (done) done(result, result == AdShowResult::Failed ? "fake show failure" : "");
        });
    }
    void ShowMediationTestSuite(const AdRequest& request, const std::string& appId) override {
        testSuiteOpenings.emplace_back(request, appId);
        testSuiteOpen = true;
    }
    void CloseMediationTestSuite() override { testSuiteOpen = false; }
    bool IsMediationTestSuiteOpen() const override { return testSuiteOpen; }

    // Public so that a test can have an ad ready without going through a load.
    bool loaded = false;
    bool testSuiteOpen = false;

private:
    template <class T>
    static T Take(std::deque<T>& script, const T& fallback) {
        if (script.empty()) return fallback;
        // Copied out first, because pop_front destroys the front element.
        T v = script.front();
        script.pop_front();
        return v;
    }
    Dispatcher& dispatcher_;
    std::map<int, RewardedAdListener> listeners_;
    int nextListener_ = 1;
};

} // namespace orrivex::platform::test
