/*
 * Tests a saved game against the balancing document and collects a line of text for each broken
 * rule. BrokenRules goes through currencies, castle, run and wave, then the ballista, store and
 * achievement lists, and carries on after a failure, so one call can report several problems. The
 * ballista checks look their slot up through BuiltSlot, which relies on BuiltSlotCount to know how
 * much of each row is in use. Neither input is changed.
 */
#include "core/rules/SaveRules.h"

#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialState.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace orrivex::core {
using data::StaticData;
using data::v2::PersistentData;

namespace {

// Whole numbers as they are; others with up to 17 significant digits so nothing is rounded away.
std::string Number(double value) {
    // NaN and infinities fail this test and print as "nan" or "inf" below; 250.0 prints as "250"
    // and 0.5 as "0.5".
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return fmt::format("{:.0f}", value);
    return fmt::format("{}", value);
}

} // namespace

// Takes the last entry of the per-level list as the wanted count, or the whole row when that list
// is empty. The clamp keeps the result usable as an index bound: with 9 slots in the row, a last
// entry of 12 gives 9 and -1 gives 0.
int SaveRules::BuiltSlotCount(const StaticData& document, bool platform) {
    const auto& perLevel = platform ? document.miscData.platformSlotPerLevel : document.miscData.mergeSlotPerLevel;
    const auto& row = platform ? document.platformSlots : document.mergeSlots;
    const int wanted = perLevel.empty() ? int(row.size()) : perLevel.back();
    return std::clamp(wanted, 0, int(row.size()));
}

// Searches the merge row before the platform row, so an id present in both resolves to the merge
// slot. The pointer leads into the document and must not outlive it.
const data::SlotData* SaveRules::BuiltSlot(const StaticData& document, int slotId) {
    for (bool platform : {false, true}) {
        const auto& row = platform ? document.platformSlots : document.mergeSlots;
        const int built = BuiltSlotCount(document, platform);
        for (int i = 0; i < built; ++i)
            if (row[size_t(i)].instanceId == slotId) return &row[size_t(i)];
    }
    return nullptr;
}

std::vector<std::string> SaveRules::BrokenRules(const PersistentData& save, const StaticData& document) {
    std::vector<std::string> broken;
    auto add = [&](std::string line) { broken.push_back(std::move(line)); };
    const auto& run = save.playerData;
    const auto& life = save.persistentPlayerData;

    // Currencies.
    if (!std::isfinite(run.playerGold) || run.playerGold < 0.0) add("gold is " + Number(run.playerGold));
    if (save.inventoryData.playerCrystal < 0) add(fmt::format("crystals are {}", save.inventoryData.playerCrystal));
    if (save.inventoryData.bonusSpinCount < 0)
        add(fmt::format("bonus spins are {}", save.inventoryData.bonusSpinCount));

    // The castle: never above its full health; a blow may take it below zero, but by one blow at most.
    const int fullHealth = document.playerData.baseCastleHealth;
    // A full health of 0 or less switches this upper limit off.
    if (fullHealth > 0 && run.castleHealth > fullHealth)
        add("castle health " + std::to_string(run.castleHealth) + " is above its full " + std::to_string(fullHealth));
    // With a boss damage of 50 and a minion damage of 10, a health of -50 passes and -51 is
    // reported. The 0 keeps the limit from rising above zero health if both damages are negative.
    const int hardestBlow = std::max({document.enemyData.bossDamage, document.enemyData.minionDamage, 0});
    if (run.castleHealth < -hardestBlow)
        add(fmt::format("castle health {} is below -{}, more than one blow can take", run.castleHealth, hardestBlow));

    // The run and the wave.
    if (run.playerLevel < 1) add(fmt::format("player level {} is below 1", run.playerLevel));
    if (run.playerXp < 0) add(fmt::format("experience {} is negative", run.playerXp));
    if (run.maxMergeLevel < 1) add(fmt::format("highest merge level {} is below 1", run.maxMergeLevel));
    if (save.enemyData.enemyLevel < 1) add(fmt::format("wave {} is below 1", save.enemyData.enemyLevel));
    // One past the boss is written too: the boss's experience saves the game before the wave advances.
    const int lastSubLevel = document.enemyData.packCount + 1;
    // With a packCount of 10 the range is 1..11; a packCount of 0 or less leaves only the lower
    // bound in force.
    if (save.enemyData.enemySubLevel < 1 || (lastSubLevel > 1 && save.enemyData.enemySubLevel > lastSubLevel))
        add(fmt::format("enemy {} of the wave is outside 1..{}", save.enemyData.enemySubLevel, lastSubLevel));
    // NaN is never below 0, so the sign test alone would let it through; isfinite catches it.
    if (!std::isfinite(run.speedBoostDuration) || run.speedBoostDuration < 0.0f)
        add("speed boost time " + Number(run.speedBoostDuration) + " is not a duration");
    if (run.speedBoostConsecutiveIndex < 0 || run.speedBoostConsecutiveIndex > 3)
        add(fmt::format("speed boost index {} is outside 0..3", run.speedBoostConsecutiveIndex));
    if (!std::isfinite(run.weaponsDamageMultiplier) || run.weaponsDamageMultiplier <= 0.0f)
        add("damage multiplier " + Number(run.weaponsDamageMultiplier) + " is not above 0");
    // Compared as an integer because the stored value may match no enumerator. The 0..16 in the
    // message is plain text and has to follow the enum by hand.
    const int tutorial = int(life.tutorialState);
    if (tutorial < int(data::TutorialState::Welcome1) || tutorial > int(data::TutorialState::Finished))
        add(fmt::format("tutorial step {} is not one of 0..16", tutorial));
    if (life.prestigeCount < 0) add(fmt::format("prestige count {} is negative", life.prestigeCount));

    // Ballistas and crates: one per slot, each on a slot the battlefield builds and has unlocked.
    std::set<int> taken;
    for (const auto& weapon : save.WeaponList) {
        // Skipped after the report, because the checks below dereference the entry.
        if (!weapon) {
            add("an empty ballista entry");
            continue;
        }
        // insert reports false for an id already seen, so three ballistas on one slot give two
        // lines.
        if (!taken.insert(weapon->slotId).second) add("two ballistas on slot " + std::to_string(weapon->slotId));
        const data::SlotData* slot = BuiltSlot(document, weapon->slotId);
        // The level can be read only once the slot is known to exist; a slot whose level equals
        // the player's counts as unlocked.
        if (!slot) add("a ballista on slot " + std::to_string(weapon->slotId) + ", which does not exist");
        else if (slot->level > run.playerLevel)
            add("a ballista on slot " + std::to_string(weapon->slotId) + ", locked until level " +
                std::to_string(slot->level));
        if (!document.GetWeaponDataByTypeId(weapon->typeId))
            add(fmt::format("a ballista of type {} on slot {}, which is no ballista type", weapon->typeId,
                            weapon->slotId));
    }

    // Purchase counts: one entry per known type.
    std::set<int> types;
    for (const auto& entry : save.WeaponStoreList) {
        if (!entry) {
            add("an empty store entry");
            continue;
        }
        if (!types.insert(entry->typeId).second) add(fmt::format("two store entries for type {}", entry->typeId));
        // The checks on an entry are independent: an unknown type with a negative count gives two
        // lines.
        if (!document.GetWeaponDataByTypeId(entry->typeId))
            add(fmt::format("a store entry for type {}, which is no ballista type", entry->typeId));
        if (entry->boughtCount < 0)
            add(fmt::format("{} ballistas of type {} bought", entry->boughtCount, entry->typeId));
    }

    // Achievement progress: one record per tier of the document.
    std::set<std::string> names;
    for (const auto& entry : save.AchievementPersistentList) {
        if (!entry) {
            add("an empty achievement entry");
            continue;
        }
        if (!names.insert(entry->name).second) add("two achievement entries for " + entry->name);
        // Matched by tier name alone, in a linear scan of the document's achievements.
        const bool known = std::any_of(document.achievements.begin(), document.achievements.end(),
                                       [&](const auto& tier) { return tier.name == entry->name; });
        if (!known) add("an achievement entry for " + entry->name + ", which the balancing document does not have");
        if (entry->currentProgress < 0)
            add(fmt::format("achievement {} has progress {}", entry->name, entry->currentProgress));
        const int state = int(entry->state);
        if (state < 0 || state > 3)
            add(fmt::format("achievement {} has state {}, not one of 0..3", entry->name, state));
    }
    return broken;
}

} // namespace orrivex::core
