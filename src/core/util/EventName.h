// The names of the game's events. They carry no data: a listener reads what it needs from the game
// data after being called.
#pragma once

#include <string_view>

namespace orrivex::core::util {

struct EventName {
    static constexpr std::string_view AchievementsUpdated = "AchievementsUpdated";
    static constexpr std::string_view BossSpawned = "BossSpawned";
    static constexpr std::string_view CastleHealthDepleted = "CastleHealthDepleted";
    static constexpr std::string_view CrystalChanged = "CrystalChanged";
    static constexpr std::string_view DecreaseCastleHealth = "DecreaseCastleHealth";
    static constexpr std::string_view GameResume = "GameResume";
    static constexpr std::string_view GoldChanged = "GoldChanged";
    static constexpr std::string_view ResetCastleHealth = "ResetCastleHealth";
    static constexpr std::string_view ReviveWithLevelPenalty = "ReviveWithLevelPenalty";
    static constexpr std::string_view Revive = "Revive";
};

} // namespace orrivex::core::util
