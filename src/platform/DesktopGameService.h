// The desktop's game service. Sign-in answers after "gameService/signInDelaySeconds" as the settings
// script it; increments are applied at once to the service's state and answered a little later;
// "game_service.json" in the data folder, which stands for the service's own copy and so survives
// restarts, follows with the record files' batch (within a few seconds, and at pause and quit).
#pragma once

#include "platform/DesktopContext.h"
#include "platform/GameService.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

namespace orrivex::platform {

class DesktopGameService : public GameService {
public:
    explicit DesktopGameService(const DesktopContext& context);
    ~DesktopGameService() override;

    void Activate(bool debugLogging) override;
    void Authenticate(SignInCallback done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void IncrementAchievement(const std::string& achievementId, int steps, IncrementCallback done) override;
    std::vector<AchievementProgress> Achievements() const override { return achievements_; }

    const RecordFile& File() const { return file_; }

private:
    void Answer(IncrementCallback done, bool success);
    void Note(const Record& entry);
    Record MakeRecord() const;

    Dispatcher& dispatcher_;
    ServiceSettings settings_;
    RecordFile file_;
    std::vector<AchievementProgress> achievements_;
    Record history_ = Record::array();
    int rejected_ = 0;
    int signInAttempts_ = 0;
    bool signedIn_ = false;
    bool debugLogging_ = false;
};

} // namespace orrivex::platform
