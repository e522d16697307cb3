// The invariants the game relies on in the balancing document: type ids that index the weapon table,
// slot ids that tell platform from merge slots, the slots the tutorial uses, the list lengths other
// parts index into, and numbers that later divide or bound something. A document that breaks one is
// refused at start-up with the first broken rule, as "weapons[3].typeId must be 3".
#pragma once

#include "core/data/StaticData.h"

#include <optional>
#include <string>

namespace orrivex::core::data {

class StaticDataValidator {
public:
    // The weapon-level achievements and the retroactive upgrade task run to level 49.
    static constexpr int MinWeaponCount = 49;
    static constexpr int MinDailyRewardCount = 15;
    static constexpr int SpinRewardCount = 8;
    static constexpr int CrystalProductCount = 6;
    static constexpr int SpeedBoostSteps = 4;
    // The tutorial buys onto these two merge slots, in this order, and merges one onto the other.
    static constexpr int TutorialMergeSlot1 = 100;
    static constexpr int TutorialMergeSlot2 = 101;
    // ...and places the merged ballista on the platform slot at this index.
    static constexpr int TutorialPlatformSlotIndex = 1;

    // The first broken rule as "<JSON path> <rule>", or nothing when the document is sound.
    static std::optional<std::string> FirstBrokenRule(const StaticData& data);
};

} // namespace orrivex::core::data
