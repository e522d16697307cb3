// What a reward grants; the unit of a reward's amount depends on it.
#pragma once

namespace orrivex::core::data {

enum class RewardType : int { Gold = 0, Crystal = 1, Speed = 2, LuckySpin = 3 };

} // namespace orrivex::core::data
