/*
 * Checks a loaded balancing document against the rules the game's code relies on and reports the
 * first one broken. One Rules object passes through a check per section and keeps the first
 * message; later requirements then have no effect. The checks keep running after a failure, so
 * their own indexing has to stay within bounds whatever was found before.
 */
#include "core/data/StaticDataValidator.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

namespace orrivex::core::data {
namespace {

// Collects the first broken rule; every check after it is skipped.
class Rules {
public:
    bool Ok() const { return !broken_; }
    const std::string& Text() const { return text_; }

    // Returns whether the document is still unbroken, which is false after an earlier failure even
    // if this condition holds. The message is formatted just for the first failure, but the
    // arguments are evaluated on each call, so an expression passed in must be valid even when a
    // rule is already broken.
    template <class... A>
    bool Require(bool holds, fmt::format_string<A...> what, A&&... args) {
        if (broken_ || holds) return !broken_;
        broken_ = true;
        text_ = fmt::format(what, std::forward<A>(args)...);
        return false;
    }

private:
    bool broken_ = false;
    std::string text_;
};

void CheckWeapons(const std::vector<WeaponData>& weapons, Rules& rules) {
    rules.Require(int(weapons.size()) >= StaticDataValidator::MinWeaponCount,
                  "weapons must have at least {} entries (has {})", StaticDataValidator::MinWeaponCount,
                  weapons.size());
    for (size_t i = 0; i < weapons.size() && rules.Ok(); ++i) {
        const WeaponData& w = weapons[i];
        // Position, type id and level are tied together: weapons[3] must have typeId 3 and level
        // 4. This lets a type id serve as an index into the list.
        rules.Require(w.typeId == int(i), "weapons[{}].typeId must be {}", i, i);
        rules.Require(w.level == int(i) + 1, "weapons[{}].level must be {}", i, i + 1);
        rules.Require(w.rateOfFire > 0, "weapons[{}].rateOfFire must be > 0", i);
        rules.Require(!w.name.empty(), "weapons[{}].name must not be empty", i);
    }
}

void CheckSlots(const StaticData& data, Rules& rules) {
    // Maps an id to the place it was first seen, such as "mergeSlots[3]", so that the duplicate
    // message can name both entries.
    std::map<int, std::string> seen;
    auto checkList = [&](const std::vector<SlotData>& slots, const char* list, bool platform) {
        for (size_t i = 0; i < slots.size() && rules.Ok(); ++i) {
            const int id = slots[i].instanceId;
            if (platform)
                rules.Require(id >= SlotData::FirstPlatformSlotId, "{}[{}].instanceId must be >= {}", list, i,
                              SlotData::FirstPlatformSlotId);
            else
                rules.Require(id >= 0 && id < SlotData::FirstPlatformSlotId, "{}[{}].instanceId must be from 0 to {}",
                              list, i, SlotData::FirstPlatformSlotId - 1);
            std::string here = fmt::format("{}[{}]", list, i);
            // When the id is already present, emplace keeps the older entry and returns it. If
            // mergeSlots[3] and mergeSlots[4] both have id 7, the error is reported at
            // mergeSlots[4] and it->second supplies mergeSlots[3].
            auto [it, added] = seen.emplace(id, here);
            rules.Require(added, "{}.instanceId must be unique ({} is also {}.instanceId)", here, id, it->second);
        }
    };
    checkList(data.platformSlots, "platformSlots", true);
    checkList(data.mergeSlots, "mergeSlots", false);

    const auto& merge = data.mergeSlots;
    const auto& platform = data.platformSlots;
    // The size test comes first and short-circuits, so a list with fewer than two slots fails the
    // rule without being indexed.
    rules.Require(merge.size() >= 2 && merge[0].instanceId == StaticDataValidator::TutorialMergeSlot1 &&
                      merge[1].instanceId == StaticDataValidator::TutorialMergeSlot2,
                  "mergeSlots must start with the slots {} and {} (the tutorial uses them)",
                  StaticDataValidator::TutorialMergeSlot1, StaticDataValidator::TutorialMergeSlot2);
    // The second bound is needed because a failed rule above does not leave the function: with one
    // merge slot, merge[1] must not be read.
    for (size_t i = 0; i < 2 && i < merge.size(); ++i)
        rules.Require(merge[i].level <= 1, "mergeSlots[{}].level must be <= 1 (the tutorial uses the slot)", i);
    const size_t tutorialPlatform = StaticDataValidator::TutorialPlatformSlotIndex;
    rules.Require(platform.size() > tutorialPlatform, "platformSlots must have at least {} entries",
                  tutorialPlatform + 1);
    // Repeats the size test as a guard, since the failed requirement above records an error but
    // lets execution continue to this index.
    if (platform.size() > tutorialPlatform)
        rules.Require(platform[tutorialPlatform].level <= 1,
                      "platformSlots[{}].level must be <= 1 (the tutorial places a ballista there)", tutorialPlatform);

    const MiscData& misc = data.miscData;
    rules.Require(!misc.platformSlotPerLevel.empty(), "miscData.platformSlotPerLevel must not be empty");
    rules.Require(!misc.mergeSlotPerLevel.empty(), "miscData.mergeSlotPerLevel must not be empty");
    // Calling back() on an empty vector is undefined, so the function must leave here if either
    // list is empty. It also leaves on an earlier broken rule, as the rest could add nothing to
    // the message.
    if (!rules.Ok()) return;
    // The last entry of the per-level list is taken as the number of slots that get built. It must
    // not exceed the slots described, and must reach those the tutorial uses.
    const int platformBuilt = misc.platformSlotPerLevel.back();
    const int mergeBuilt = misc.mergeSlotPerLevel.back();
    const size_t lastPlatform = misc.platformSlotPerLevel.size() - 1;
    const size_t lastMerge = misc.mergeSlotPerLevel.size() - 1;
    rules.Require(platformBuilt <= int(platform.size()),
                  "miscData.platformSlotPerLevel[{}] must be <= {} (the number of platformSlots)", lastPlatform,
                  platform.size());
    // An index is compared with a count here: a tutorial slot at index 2 needs at least 3 slots
    // built, hence the + 1 in the message.
    rules.Require(platformBuilt > int(tutorialPlatform),
                  "miscData.platformSlotPerLevel[{}] must be >= {} (the tutorial's platform slot must be built)",
                  lastPlatform, tutorialPlatform + 1);
    rules.Require(mergeBuilt <= int(merge.size()),
                  "miscData.mergeSlotPerLevel[{}] must be <= {} (the number of mergeSlots)", lastMerge, merge.size());
    rules.Require(mergeBuilt >= 2,
                  "miscData.mergeSlotPerLevel[{}] must be >= 2 (the tutorial's merge slots must be built)", lastMerge);
}

void CheckMisc(const MiscData& m, Rules& rules) {
    rules.Require(m.baseWeaponCost > 0, "miscData.baseWeaponCost must be > 0");
    rules.Require(m.baseWeaponCostModifier > 0, "miscData.baseWeaponCostModifier must be > 0");
    rules.Require(m.baseWeaponDps > 0, "miscData.baseWeaponDps must be > 0");
    rules.Require(m.baseWeaponModifier > 0, "miscData.baseWeaponModifier must be > 0");
    // A factor of exactly 1 is accepted, while a smaller one is refused, unlike the base values
    // above, which just have to be positive.
    rules.Require(m.weaponCostModifier >= 1, "miscData.weaponCostModifier must be >= 1");
    rules.Require(m.buyWeaponWithAdPeriod >= 0, "miscData.buyWeaponWithAdPeriod must be >= 0");
    rules.Require(m.crateSpawnPeriod > 0, "miscData.crateSpawnPeriod must be > 0");
    rules.Require(m.crateUpgradeChance >= 0 && m.crateUpgradeChance <= 1,
                  "miscData.crateUpgradeChance must be from 0 to 1");
    rules.Require(m.giftChestSpawnTimeMin > 0, "miscData.giftChestSpawnTimeMin must be > 0");
    // Equal bounds are allowed and give a fixed spawn time. The minimum has been required to be
    // positive, so the maximum is positive too.
    rules.Require(m.giftChestSpawnTimeMax >= m.giftChestSpawnTimeMin,
                  "miscData.giftChestSpawnTimeMax must be >= miscData.giftChestSpawnTimeMin");
    rules.Require(m.offlineCrateSpawnPeriod > 0, "miscData.offlineCrateSpawnPeriod must be > 0");
    // Extra entries are accepted, and the loop below checks those as well, not just the required
    // steps.
    rules.Require(int(m.speedBoostDurationPerItem.size()) >= StaticDataValidator::SpeedBoostSteps,
                  "miscData.speedBoostDurationPerItem must have at least {} entries (has {})",
                  StaticDataValidator::SpeedBoostSteps, m.speedBoostDurationPerItem.size());
    for (size_t i = 0; i < m.speedBoostDurationPerItem.size(); ++i)
        rules.Require(m.speedBoostDurationPerItem[i] >= 0, "miscData.speedBoostDurationPerItem[{}] must be >= 0", i);
    rules.Require(m.speedBoostMaxDuration >= 0, "miscData.speedBoostMaxDuration must be >= 0");
}

void CheckEnemy(const EnemyData& e, Rules& rules) {
    // The wave counter starts at 1, so a pack of 1 is the smallest that has a place for an enemy:
    // its defeat raises the counter to 2 and ends the wave. StartBossFight also copies this number
    // into the counter, where 0 would lie before the first enemy.
    rules.Require(e.packCount >= 1, "enemyData.packCount must be >= 1");
    rules.Require(e.bossCoef > 0, "enemyData.bossCoef must be > 0");
    rules.Require(e.timeToBeatBoss > 0, "enemyData.timeToBeatBoss must be > 0");
    rules.Require(e.bossDamage >= 0, "enemyData.bossDamage must be >= 0");
    rules.Require(e.minionDamage >= 0, "enemyData.minionDamage must be >= 0");
}

void CheckPlayer(const PlayerData& p, Rules& rules) {
    rules.Require(!p.prestigeMinLevel.empty(), "playerData.prestigeMinLevel must not be empty");
    rules.Require(!p.weaponsDamageMultiplierPerPrestige.empty(),
                  "playerData.weaponsDamageMultiplierPerPrestige must not be empty");
    // Each multiplier must be above zero, including entries for high prestige counts, so a bad
    // value deep in the list is caught at load and not when a player gets there.
    for (size_t i = 0; i < p.weaponsDamageMultiplierPerPrestige.size(); ++i)
        rules.Require(p.weaponsDamageMultiplierPerPrestige[i] > 0,
                      "playerData.weaponsDamageMultiplierPerPrestige[{}] must be > 0", i);
    // The bound is strict: a modifier of exactly 1 is refused, whereas the damage values below may
    // be 0.
    rules.Require(p.xpModifier > 1, "playerData.xpModifier must be > 1");
    rules.Require(p.baseCastleHealth > 0, "playerData.baseCastleHealth must be > 0");
    rules.Require(p.castleRegenerationInterval > 0, "playerData.castleRegenerationInterval must be > 0");
    rules.Require(p.baseWeaponDamage >= 0, "playerData.baseWeaponDamage must be >= 0");
    rules.Require(p.damageModifier >= 0, "playerData.damageModifier must be >= 0");
}

template <class Reward>
void CheckReward(const Reward& r, const char* list, size_t i, Rules& rules) {
    // The enum has int as its underlying type, so it can hold a number without a named value.
    // Comparing as int catches those. A new reward type added after LuckySpin needs this bound and
    // the "0 to 3" text changed together.
    const int type = int(r.typeId);
    rules.Require(type >= int(RewardType::Gold) && type <= int(RewardType::LuckySpin),
                  "{}[{}].typeId must be from 0 to 3", list, i);
    rules.Require(r.amount > 0, "{}[{}].amount must be > 0", list, i);
}

void CheckRewards(const StaticData& data, Rules& rules) {
    rules.Require(int(data.dailyRewards.size()) >= StaticDataValidator::MinDailyRewardCount,
                  "dailyRewards must have at least {} entries (has {})", StaticDataValidator::MinDailyRewardCount,
                  data.dailyRewards.size());
    // The loop covers the days actually present, so a list that is too short is not read past its
    // end.
    for (size_t i = 0; i < data.dailyRewards.size(); ++i) CheckReward(data.dailyRewards[i], "dailyRewards", i, rules);

    rules.Require(int(data.spinRewards.size()) == StaticDataValidator::SpinRewardCount,
                  "spinRewards must have exactly {} entries (has {})", StaticDataValidator::SpinRewardCount,
                  data.spinRewards.size());
    float total = 0;
    for (size_t i = 0; i < data.spinRewards.size(); ++i) {
        CheckReward(data.spinRewards[i], "spinRewards", i, rules);
        // Written so that a NaN weight fails too, as comparisons with NaN are false. Zero is
        // allowed and simply adds nothing to the total.
        rules.Require(data.spinRewards[i].weight >= 0, "spinRewards[{}].weight must be >= 0", i);
        total += data.spinRewards[i].weight;
    }
    // The wheel draws a value in [0, 1] against the running sum, so a short total leaves a gap.
    rules.Require(std::fabs(total - 1.0f) <= 1e-4f, "spinRewards weights must add up to 1 (they add up to {})", total);
}

void CheckStore(const std::vector<StoreItemData>& items, Rules& rules) {
    rules.Require(int(items.size()) == StaticDataValidator::CrystalProductCount,
                  "storeItems must have exactly {} entries, one per crystal pack (has {})",
                  StaticDataValidator::CrystalProductCount, items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        // The position in the list must equal the product id, so with the exact count above the
        // ids run from 0 without gaps or repeats.
        rules.Require(items[k].productTypeId == int(k), "storeItems[{}].productTypeId must be {}", k, k);
        rules.Require(items[k].amount > 0, "storeItems[{}].amount must be > 0", k);
        rules.Require(items[k].price > 0, "storeItems[{}].price must be > 0", k);
    }
}

void CheckAchievements(const std::vector<AchievementStaticData>& achievements, Rules& rules) {
    std::set<std::string> names;
    // Categories whose run of tiers has ended; meeting one of them again means its tiers are split
    // up.
    std::set<std::string> finishedCategories;
    std::string category;
    int nextIndex = 0;
    for (size_t i = 0; i < achievements.size() && rules.Ok(); ++i) {
        const AchievementStaticData& a = achievements[i];
        rules.Require(!a.name.empty(), "achievements[{}].name must not be empty", i);
        // The insertion itself is the test: its second result is false when the name was already
        // in the set.
        rules.Require(names.insert(a.name).second, "achievements[{}].name must be unique ({} appears twice)", i,
                      a.name);
        rules.Require(!a.categoryName.empty(), "achievements[{}].categoryName must not be empty", i);
        rules.Require(!a.googlePlayId.empty(), "achievements[{}].googlePlayId must not be empty", i);
        rules.Require(a.maxProgress > 0, "achievements[{}].maxProgress must be > 0", i);
        rules.Require(a.rewardAmount >= 0, "achievements[{}].rewardAmount must be >= 0", i);
        // Claiming a tier reveals the entry right after it, so a category's tiers must follow each
        // other, lowest first.
        if (a.categoryName != category) {
            // The category is empty before the first entry, and that starting value is not a
            // finished run.
            if (!category.empty()) finishedCategories.insert(category);
            rules.Require(!finishedCategories.count(a.categoryName),
                          "achievements[{}] must follow the other tiers of {}", i, a.categoryName);
            category = a.categoryName;
            nextIndex = 0;
        }
        // The index restarts at 0 with each category. Entries of categories A, A, B must carry 0,
        // 1, 0; a further A after B has already failed the rule above.
        rules.Require(a.index == nextIndex, "achievements[{}].index must be {}", i, nextIndex);
        ++nextIndex;
    }
}

void CheckHardCurrency(const HardCurrencyData& h, Rules& rules) {
    // Zero is valid for these amounts, so a cost or reward can be switched off in the document;
    // negative values are refused.
    rules.Require(h.dailySpinCost >= 0, "hardCurrencyData.dailySpinCost must be >= 0");
    rules.Require(h.offlineEarningBoostCost >= 0, "hardCurrencyData.offlineEarningBoostCost must be >= 0");
    rules.Require(h.playerLevelUpReward >= 0, "hardCurrencyData.playerLevelUpReward must be >= 0");
}

} // namespace

// The order of these calls decides which error is reported when several sections are wrong.
// CheckSlots reads miscData before CheckMisc has run, which is why it tests the per-level lists
// for emptiness itself. An empty result means the document passed.
std::optional<std::string> StaticDataValidator::FirstBrokenRule(const StaticData& data) {
    Rules rules;
    CheckWeapons(data.weapons, rules);
    CheckSlots(data, rules);
    CheckMisc(data.miscData, rules);
    CheckEnemy(data.enemyData, rules);
    CheckPlayer(data.playerData, rules);
    CheckRewards(data, rules);
    CheckStore(data.storeItems, rules);
    CheckAchievements(data.achievements, rules);
    CheckHardCurrency(data.hardCurrencyData, rules);
    if (rules.Ok()) return std::nullopt;
    return rules.Text();
}

} // namespace orrivex::core::data
