// A game service for tests: sign-in answers from a script, increments are recorded in order and
// summed per achievement; answers come through the dispatcher.
#pragma once

#include "platform/Dispatcher.h"
#include "platform/GameService.h"

#include <algorithm>

namespace orrivex::platform::test {

// Sign-in and increments are answered by posting to the dispatcher under this object as owner,
// after answerDelay, so callers see the result when the post is delivered. The dispatcher is held
// by reference and must outlive the fake. The increments list is the single record of reports:
// Achievements and StepsOf work out their totals from it on each call.
class FakeGameService : public GameService {
public:
    explicit FakeGameService(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    // The queued sign-in answer uses `this`, so it must not run after destruction; the owner here
    // matches the one given to Post.
    ~FakeGameService() override { dispatcher_.Cancel(this); }

    bool signInSucceeds = true;
    bool incrementsSucceed = true;
    double answerDelay = 0.0;

    bool activated = false;
    int signInRequests = 0;
    std::vector<std::pair<std::string, int>> increments; // every report, in order

    void Activate(bool) override { activated = true; }
    void Authenticate(SignInCallback done) override {
        ++signInRequests;
        dispatcher_.Post(this, answerDelay, [this, done = std::move(done)] {
            // The script is read at delivery, so a test can still change signInSucceeds after
            // calling Authenticate.
            signedIn_ = signInSucceeds;
            if (done) done(signedIn_, signedIn_ ? "" : "fake sign-in failure");
        });
    }
    bool IsAuthenticated() const override { return signedIn_; }
    void IncrementAchievement(const std::string& id, int steps, IncrementCallback done) override {
        increments.emplace_back(id, steps);
        // Taken at the call, unlike the sign-in script. The report is already recorded, so a
        // refused one still counts in the totals.
        bool ok = incrementsSucceed;
        dispatcher_.Post(this, answerDelay, [ok, done = std::move(done)] {
            if (done) done(ok);
        });
    }
    std::vector<AchievementProgress> Achievements() const override {
        std::vector<AchievementProgress> list;
        for (const auto& [id, steps] : increments) {
            // Entries keep the order of first report: a 2, b 1, a 3 gives a with 5, then b with 1.
            auto it = std::find_if(list.begin(), list.end(), [&](const AchievementProgress& a) { return a.id == id; });
            if (it == list.end()) list.push_back({id, steps, {}});
            else it->currentSteps += steps;
        }
        return list;
    }

    // Steps reported for one achievement id in total.
    int StepsOf(const std::string& id) const {
        int total = 0;
        for (const auto& [i, s] : increments)
            if (i == id) total += s;
        return total;
    }

private:
    Dispatcher& dispatcher_;
    bool signedIn_ = false;
};

} // namespace orrivex::platform::test
