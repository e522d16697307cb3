/*
 * Steps through a run of the game fight by fight, adding up time instead of waiting for it.
 * SimulateRun builds a Run, whose constructor sets the state after the tutorial and the target
 * level; Play then repeats Fight until that level or the time limit is reached. A fight first
 * shops and merges, then compares the time to kill with the time the castle holds, lets that time
 * pass with its crates and chests, and books gold and experience. Nothing is random, since
 * averages stand in for chances, so equal input gives equal results.
 */
#include "EconomySimulation.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orrivex::core::test {
namespace {

// The economy's formulas, in single precision where the game computes them so.
struct Economy {
    const data::StaticData& data;
    float prestigeMultiplier = 1;

    double Health(int wave, int subLevel) const {
        const float coef = subLevel == data.enemyData.packCount ? data.enemyData.bossCoef : 1.0f;
        const float l = float(wave);
        // Early waves grow in a straight line: wave 1 has 550 health and wave 5 has 950, before
        // the boss coefficient.
        if (wave <= 5) return coef * (100 * l + 450);
        return coef * (std::pow(1.083f, l - 1) * 500000 + std::pow(l, 3.0f) * 0.3f - 499000) / 15;
    }
    double Gold(int wave, int subLevel) const {
        // Wave 1 pays 1500 for an ordinary fight and 7.5 times that, 11250, for the boss.
        float x = std::pow(1.072f, float(wave - 1)) * 1500;
        if (subLevel == data.enemyData.packCount) x *= 7.5f;
        return x;
    }
    double Cost(int typeId, int bought) const {
        const auto& m = data.miscData;
        // The price rises with the type and again with every purchase of that type, so the counts
        // in bought_ have to be kept per type.
        return double(m.baseWeaponCost * std::pow(m.baseWeaponCostModifier, float(typeId))) *
               double(std::pow(m.weaponCostModifier, float(bought)));
    }
    float Dps(int level) const {
        const auto& m = data.miscData;
        return 2 * m.baseWeaponDps * std::pow(m.baseWeaponModifier, float(level - 1)) * prestigeMultiplier;
    }
    int XpOfLevel(int level) const {
        // With a modifier of 1.5, level 1 would need 500 and level 2 would need 1250.
        return int(std::floor(std::pow(data.playerData.xpModifier, float(level)) * 1000 - 1000));
    }
    int BossXp(int wave) const {
        const auto& e = data.enemyData;
        const float l = float(wave);
        return int(e.bossXp1 * std::pow(l, e.bossXp2) + e.bossXp3 * l + e.bossXp4);
    }
};

int OpenSlots(const std::vector<data::SlotData>& slots, int built, int playerLevel) {
    int open = 0;
    // Both limits apply: a count above the number of described slots stops at the described ones,
    // and a slot whose level is not reached adds 0.
    for (int i = 0; i < built && i < int(slots.size()); ++i) open += slots[i].level <= playerLevel;
    return open;
}

class Run {
public:
    Run(const data::StaticData& data, int prestigeCount, const PlayerHabits& habits)
        : data_(data), habits_(habits), economy_{data} {
        const auto& table = data.playerData.weaponsDamageMultiplierPerPrestige;
        if (prestigeCount > 0) {
            // Past the end of the table the last entry is used, but the exponent keeps growing
            // with the count. The table must not be empty, or size() - 1 wraps around.
            const size_t i = std::min(size_t(prestigeCount - 1), table.size() - 1);
            economy_.prestigeMultiplier = std::pow(table[i], float(prestigeCount));
        }
        const auto& levels = data.playerData.prestigeMinLevel;
        targetLevel_ = levels[std::min(size_t(prestigeCount), levels.size() - 1)];
        // The tutorial ends with a merged level 2 on the platform, the crate's level 1 and the store's.
        ballistas_ = {2, 1, 1};
        // Three purchases of type 0 are paid from the starting gold at rising prices, and bought_
        // is set to 3 so that the next one costs the fourth price.
        for (int n = 0; n < 3; ++n) gold_ -= economy_.Cost(0, n);
        bought_[0] = 3;
        maxMergeLevel_ = 2;
        nextCrate_ = data.miscData.crateSpawnPeriod;
        nextGift_ = (data.miscData.giftChestSpawnTimeMin + data.miscData.giftChestSpawnTimeMax) / 2;
        // Fills indexes 0 and 1, so that the first level-up is pushed to index 2 and index equals
        // level.
        result_.levelReachedAtSeconds = {0, 0};
    }

    // The limit is tested between fights, so the last fight may run past it.
    SimulationResult Play(double secondsLimit) {
        while (time_ < secondsLimit && result_.prestigeReadySeconds < 0) Fight();
        return result_;
    }

private:
    int PlatformOpen() const {
        return OpenSlots(data_.platformSlots, data_.miscData.platformSlotPerLevel.back(), level_);
    }
    int Capacity() const {
        return PlatformOpen() + OpenSlots(data_.mergeSlots, data_.miscData.mergeSlotPerLevel.back(), level_);
    }
    float BallistaDps() const {
        // Sorted as a copy, strongest first, and cut to the open platform slots; ballistas beyond
        // that number do no damage.
        std::vector<int> best = ballistas_;
        std::sort(best.rbegin(), best.rend());
        best.resize(std::min(best.size(), size_t(PlatformOpen())));
        float dps = 0;
        for (int level : best) dps += economy_.Dps(level);
        return dps;
    }
    // Sorting puts equal levels side by side. After a merge the scan restarts, because the new
    // level may pair with an earlier one: {1, 1, 2} becomes {2, 2} and then {3}. The highest level
    // in the document is left alone.
    void MergeAll() {
        std::sort(ballistas_.begin(), ballistas_.end());
        for (size_t i = 0; i + 1 < ballistas_.size();) {
            if (ballistas_[i] == ballistas_[i + 1] && ballistas_[i] < int(data_.weapons.size())) {
                const int merged = ballistas_[i] + 1;
                ballistas_.erase(ballistas_.begin() + i, ballistas_.begin() + i + 2);
                ballistas_.insert(std::upper_bound(ballistas_.begin(), ballistas_.end(), merged), merged);
                maxMergeLevel_ = std::max(maxMergeLevel_, merged);
                i = 0;
            } else {
                ++i;
            }
        }
    }
    void Shop() {
        MergeAll();
        while (int(ballistas_.size()) < Capacity()) {
            // Offers a ballista four levels below the best merge: with a record of 8 that is type
            // 3, level 4.
            const int type = std::max(0, maxMergeLevel_ - 5);
            const double cost = economy_.Cost(type, bought_[type]);
            if (gold_ < cost) break;
            gold_ -= cost;
            ++bought_[type];
            ballistas_.push_back(type + 1);
            // Merging inside the loop can free a place and raise the record, which changes the
            // type offered next.
            MergeAll();
        }
    }
    void PassTime(double seconds) {
        time_ += seconds;
        const auto& misc = data_.miscData;
        while (time_ >= nextCrate_) {
            nextCrate_ += misc.crateSpawnPeriod;
            const int m = maxMergeLevel_;
            // A crate that finds no room is lost, but its timer moves on. With a record of 10 it
            // holds level max(3, 1, -3) = 3.
            if (int(ballistas_.size()) < Capacity()) ballistas_.push_back(std::max({m / 2 - 2, 1, m - 13}));
        }
        while (time_ >= nextGift_) {
            nextGift_ += (misc.giftChestSpawnTimeMin + misc.giftChestSpawnTimeMax) / 2;
            gold_ += habits_.giftChestsTaken * 1.25 * economy_.Gold(wave_, data_.enemyData.packCount);
        }
    }
    void Fight() {
        Shop();
        const bool boss = subLevel_ == data_.enemyData.packCount;
        const float ballistas = BallistaDps();
        const float tap = ballistas * data_.playerData.damageModifier + data_.playerData.baseWeaponDamage;
        const double dps = ballistas + habits_.tapsPerSecond * tap;
        const double fightSeconds = economy_.Health(wave_, subLevel_) / dps;
        const int blow = boss ? data_.enemyData.bossDamage : data_.enemyData.minionDamage;
        // Rounds up: 12 health against blows of 5 gives 16 / 5 = 3 blows. Without damage the
        // castle holds for 1 << 20 blows, in effect for good.
        const int blows = blow > 0 ? (data_.playerData.baseCastleHealth + blow - 1) / blow : 1 << 20;
        const double castleHolds = habits_.walkToWallSeconds + blows * habits_.secondsPerBlow;
        // A lost fight costs its time and pays nothing, and the wave starts again from its first
        // fight.
        if (fightSeconds > castleHolds) {
            ++result_.lostFights;
            subLevel_ = 1;
            PassTime(castleHolds + habits_.secondsBetweenKills);
            return;
        }
        // Time passes before wave_ advances, so a chest that falls due pays by the wave being
        // fought.
        PassTime(fightSeconds + habits_.secondsBetweenKills);
        gold_ += economy_.Gold(wave_, subLevel_);
        if (!boss) {
            ++subLevel_;
            return;
        }
        if (wave_ == 1) result_.firstWaveSeconds = time_;
        if (xp_ < economy_.XpOfLevel(level_)) xp_ += economy_.BossXp(wave_);
        if (xp_ >= economy_.XpOfLevel(level_)) {
            // Surplus experience is dropped, so one boss gives at most one level.
            xp_ = 0;
            ++level_;
            result_.levelReachedAtSeconds.push_back(time_);
            if (level_ >= targetLevel_) {
                result_.prestigeReadySeconds = time_;
                // The wave counter moves on only below, so the next wave is written as wave_ + 1.
                result_.waveAtPrestige = wave_ + 1;
                result_.maxMergeLevelAtPrestige = maxMergeLevel_;
            }
        }
        ++wave_;
        subLevel_ = 1;
    }

    const data::StaticData& data_;
    PlayerHabits habits_;
    Economy economy_;
    SimulationResult result_;
    int targetLevel_ = 0;
    double time_ = 0;
    double gold_ = 2000;
    int wave_ = 1;
    int subLevel_ = 1;
    int level_ = 1;
    int xp_ = 0;
    int maxMergeLevel_ = 1;
    std::vector<int> ballistas_; // levels, on the platform and in the merge area alike
    std::map<int, int> bought_;
    double nextCrate_ = 0;
    double nextGift_ = 0;
};

} // namespace

SimulationResult SimulateRun(const data::StaticData& data, int prestigeCount, const PlayerHabits& habits,
                             double secondsLimit) {
    Run run(data, prestigeCount, habits);
    return run.Play(secondsLimit);
}

} // namespace orrivex::core::test
