// The game-services SDK as the game uses it: activate it, sign the local player in (the answer comes
// later), report incremental achievements by id and steps, and list the achievements with their steps
// so far (the debug tools show them).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orrivex::platform {

struct AchievementProgress {
    std::string id;
    int currentSteps = 0;
    std::string lastIncremented; // local date-time of the last increment, "yyyy-MM-ddTHH:mm:ss"
};

class GameService {
public:
    static inline GameService* Instance = nullptr;
    using SignInCallback = std::function<void(bool success, const std::string& message)>;
    using IncrementCallback = std::function<void(bool success)>;

    virtual ~GameService() = default;

    // The default client configuration, made the active social platform.
    virtual void Activate(bool debugLogging) = 0;
    virtual void Authenticate(SignInCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;

    // Steps must be 1 or more. The answer comes later; a player who is not signed in is refused.
    virtual void IncrementAchievement(const std::string& achievementId, int steps, IncrementCallback done) = 0;
    virtual std::vector<AchievementProgress> Achievements() const = 0;
};

} // namespace orrivex::platform
