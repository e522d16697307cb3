// Where one achievement tier stands; saved with the game as an integer.
#pragma once

namespace orrivex::core::data {

enum class AchievementState : int { Hidden = 0, Active = 1, ReadyToClaim = 2, Claimed = 3 };

} // namespace orrivex::core::data
