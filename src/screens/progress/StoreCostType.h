// How a weapon-store row sells its ballista level, decided by how far the run has merged.
#pragma once

namespace orrivex::screens {

enum class StoreCostType : int {
    Gold = 0,
    Crystal = 1,
    Ad = 2, // one ballista free, once per cooldown
    Locked = 3,
    AdTurnedGold = 4, // sold for gold while the free ballista's cooldown runs
};

// Old levels cost gold, the level three below the run's best merge is free once per cooldown, the
// two just below the best cost crystals, the best and above are locked. Level 1 is always for gold.
constexpr StoreCostType StoreCostTypeFor(int level, int maxMergeLevel, bool freeOfferCoolingDown) {
    const int l = level, m = maxMergeLevel;
    if (l <= 1) return (l == 1 || l < m - 2) ? StoreCostType::Gold : StoreCostType::Locked;
    if (m == l + 1 || m == l + 2) return StoreCostType::Crystal;
    if (m == l + 3) return freeOfferCoolingDown ? StoreCostType::AdTurnedGold : StoreCostType::Ad;
    return l < m - 2 ? StoreCostType::Gold : StoreCostType::Locked;
}

} // namespace orrivex::screens
