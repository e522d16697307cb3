/*
 * Works out prices, damage, enemy health and gold rewards from the static tables and the saved
 * game, and applies changes to gold, crystals, wave and merge level. Figures are computed anew on
 * each call, except the optimal offer, which is kept together with the inputs it came from. The
 * formulas run mainly in single precision, and Finite or ToFloat bounds their results before
 * others build on them. UpdateGold and UpdateCrystal write the new total first and then raise
 * their event, so listeners read the new value. No method here saves the game itself.
 */
#include "core/rules/Economy.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponStoreInstance.h"
#include "core/rules/CorePorts.h"
#include "core/rules/GoldLedger.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/PortLookup.h"
#include "engine/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orrivex::core {
using data::BonusAdType;
using engine::Log;
using util::EventManager;
using util::EventName;

namespace {

// Exponents are whole counts; widening through int64 keeps L - 1 defined for any saved level.
float Exponent(int64_t n) { return static_cast<float>(n); }

constexpr float FloatMax = std::numeric_limits<float>::max();

// A single-precision figure that overflowed (a wave past about 950, a very long prestige streak)
// stays at the largest finite float: the formula is exact up to there, and an infinity would turn
// into NaN at the first subtraction (health minus damage) and spread through every total.
float Finite(float value) {
    // NaN needs its own test, because std::clamp would let it through.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -FloatMax, FloatMax);
}

// The clamp happens in double, before narrowing: converting a double beyond float's range is
// undefined.
float ToFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -double(FloatMax), double(FloatMax)));
}

} // namespace

// goldLedger refers to the object ledger_ owns, so ledger_ has to be declared before it in the
// class.
Economy::Economy(GameDataController& gd) : ledger_(std::make_unique<GoldLedger>()), goldLedger(*ledger_), gd_(gd) {
    Instance = this;
}

Economy::~Economy() {
    if (Instance == this) Instance = nullptr;
}

// The price grows by a constant factor per type: with a base cost of 100 and a modifier of 2, type
// 3 costs 800.
double Economy::GetWeaponBaseCost(int typeId) const {
    const auto& misc = gd_.staticData.miscData;
    return static_cast<double>(Finite(misc.baseWeaponCost * std::pow(misc.baseWeaponCostModifier, Exponent(typeId))));
}

double Economy::GetWeaponInstanceCost(int typeId) const {
    // The store's first entry for the type, as GetWeaponStoreInstanceByTypeId finds it, without a copy
    // of its shared pointer: the buy button prices five types every frame.
    int bought = 0;
    for (const auto& entry : gd_.persistentData.WeaponStoreList) {
        if (entry->typeId != typeId) continue;
        bought = entry->boughtCount;
        break;
    }
    // Each earlier purchase of the type multiplies the price once more: with a modifier of 1.1,
    // two bought give 1.21 times the base cost. A type with no store entry counts as none bought.
    // The product below is taken in double, where two values within float's range cannot overflow.
    const float growth = Finite(std::pow(gd_.staticData.miscData.weaponCostModifier, Exponent(bought)));
    return GetWeaponBaseCost(typeId) * static_cast<double>(growth);
}

int Economy::GetWeaponCrystalCost(int typeId) const { return 5 * typeId + 5; }

double Economy::GetWeaponDamage(int typeId) const {
    const auto& weapons = gd_.staticData.weapons;
    if (typeId < 0 || typeId >= static_cast<int>(weapons.size())) {
        Log::Error("GetWeaponDamage: no ballista type {}", typeId);
        return 0.0;
    }
    const auto& misc = gd_.staticData.miscData;
    const float bonus = IsBonusAdEffectActive(BonusAdType::WeaponDamage) ? 3.0f : 1.0f;
    // This is damage per shot. rateOfFire is the time between shots, so multiplying by it lets
    // slow ballistas hit harder; GetWeaponDps divides it out again. At 10 base damage per second,
    // type 0 with an interval of 2 deals 20 per shot.
    const float damage = misc.baseWeaponDps * std::pow(misc.baseWeaponModifier, Exponent(typeId)) * bonus *
                         gd_.persistentData.playerData.weaponsDamageMultiplier * weapons[typeId].rateOfFire;
    return static_cast<double>(Finite(damage));
}

float Economy::GetWeaponDps(int typeId) const {
    const auto* weapon = gd_.staticData.GetWeaponDataByTypeId(typeId);
    if (!weapon) {
        Log::Error("GetWeaponDps: no ballista type {}", typeId);
        return 0.0f;
    }
    const float interval = weapon->rateOfFire * GetWeaponSpeedMultiplier();
    // A type that never fires deals nothing, rather than a NaN that would poison every total.
    if (!(interval > 0.0f)) return 0.0f;
    return ToFloat(GetWeaponDamage(typeId) / static_cast<double>(interval));
}

float Economy::GetTotalWeaponDps() const {
    float total = 0.0f;
    // Ballistas waiting in merge slots add nothing; only those on a platform fire.
    for (const auto& weapon : gd_.persistentData.WeaponList)
        if (weapon && weapon->IsOnPlatform()) total += GetWeaponDps(weapon->typeId);
    return Finite(total);
}

float Economy::GetPlayerDamage() const {
    const auto& pd = gd_.staticData.playerData;
    const float bonus = IsBonusAdEffectActive(BonusAdType::TapDamage) ? 8.0f : 1.0f;
    // The player's own base damage is added after the bonus, so a tap still deals that much with
    // no ballista placed.
    return Finite(GetTotalWeaponDps() * bonus * pd.damageModifier + pd.baseWeaponDamage);
}

bool Economy::IsBonusAdEffectActive(BonusAdType type) const {
    const auto& session = gd_.sessionData;
    // The session holds one bonus type at a time, so starting another ends the first even if time
    // is left.
    return session.currentBonusAdType == type && session.currentBonusAdEffectTimer > 0.0f;
}

double Economy::CalculateEnemyHealth(int level, int subLevel) const {
    const auto& ed = gd_.staticData.enemyData;
    // The last pack of a level is the boss, and only it gets the coefficient. For other packs the
    // line below gives 550 at level 1 and 950 at level 5, while the curve starts at about 16,400
    // for level 6.
    const float c = subLevel == ed.packCount ? ed.bossCoef : 1.0f;
    // The early waves are a gentle line; from wave 6 the curve takes over (the two do not join).
    if (level <= 5) return static_cast<double>(Finite(c * static_cast<float>(100 * int64_t(level) + 450)));
    const float L = static_cast<float>(level);
    const float health =
        c * (std::pow(1.083f, Exponent(int64_t(level) - 1)) * 500000.0f + std::pow(L, 3.0f) * 0.3f - 499000.0f) / 15.0f;
    return static_cast<double>(Finite(health));
}

double Economy::CalculateEnemyHealthByCurrentLevel() const {
    const auto& enemy = gd_.persistentData.enemyData;
    return CalculateEnemyHealth(enemy.enemyLevel, enemy.enemySubLevel);
}

double Economy::CalculateBossHealth() const {
    // Passing packCount as the pack selects the boss formula whichever pack the player has
    // reached.
    return CalculateEnemyHealth(gd_.persistentData.enemyData.enemyLevel, gd_.staticData.enemyData.packCount);
}

// Level 1 pays 1500 gold per enemy and 11250 for the boss; with the gold bonus running, the boss
// pays 33750. Callers turn the bonus off to get the plain figure.
double Economy::CalculateEnemyGold(int level, int subLevel, bool includeBonusAdEffect) const {
    float gold = std::pow(1.072f, Exponent(int64_t(level) - 1)) * 1500.0f;
    if (includeBonusAdEffect && IsBonusAdEffectActive(BonusAdType::EnemyGold)) gold *= 3.0f;
    if (subLevel == gd_.staticData.enemyData.packCount) gold *= 7.5f;
    return static_cast<double>(Finite(gold));
}

void Economy::OfferInputs::Add(float value) {
    uint32_t b = 0;
    // Floats are kept as their bit patterns, so equal inputs compare equal even when they are NaN,
    // which would otherwise never match itself.
    std::memcpy(&b, &value, sizeof b);
    bits[count++] = b;
}

void Economy::OfferInputs::Add(int value) { bits[count++] = static_cast<uint32_t>(value); }

// Gathers what GetWeaponDps and GetWeaponInstanceCost read for the candidate types. A new factor
// in either formula must be added here too, or a remembered offer would outlive its change. At
// most 24 values are added: nine general ones and three for each of five types; bits needs room
// for them all.
bool Economy::CollectOfferInputs(int top, OfferInputs& inputs) const {
    const auto& misc = gd_.staticData.miscData;
    const auto& weapons = gd_.staticData.weapons;
    inputs.Add(top);
    // The formulas depend on whether the bonus runs, not on the time left, so a changing timer
    // does not discard the remembered offer.
    inputs.Add(IsBonusAdEffectActive(BonusAdType::WeaponDamage) ? 1 : 0);
    inputs.Add(gd_.persistentData.playerData.weaponsDamageMultiplier);
    for (float value : {misc.baseWeaponDps, misc.baseWeaponModifier, misc.baseWeaponCost, misc.baseWeaponCostModifier,
                        misc.weaponCostModifier, GetWeaponSpeedMultiplier()})
        inputs.Add(value);
    for (int t = top; t >= std::max(0, top - 4); --t) {
        const auto* byId = gd_.staticData.GetWeaponDataByTypeId(t);
        // With a type absent from the tables the key would be incomplete, so the caller computes
        // the answer but does not remember it.
        if (!byId || t >= static_cast<int>(weapons.size())) return false;
        inputs.Add(byId->rateOfFire);
        inputs.Add(weapons[t].rateOfFire);
        int bought = 0;
        for (const auto& entry : gd_.persistentData.WeaponStoreList)
            if (entry->typeId == t) {
                bought = entry->boughtCount;
                break;
            }
        inputs.Add(bought);
    }
    return true;
}

int Economy::GetOptimalWeaponForPurchase() const {
    // At merge level 10 this is type 6, and types 6 down to 2 are compared. The 64-bit subtraction
    // keeps very low saved levels defined.
    const int top = int(std::max<int64_t>(0, int64_t(gd_.persistentData.playerData.maxMergeLevel) - 4));
    OfferInputs inputs;
    const bool rememberable = CollectOfferInputs(top, inputs);
    if (rememberable && offer_ >= 0 && inputs == offerInputs_) return offer_;
    // This stands only when no ratio beats -1, as when every one is NaN from zero damage at a
    // price of zero.
    int answer = std::max(0, top - 2);
    double bestRatio = -1.0;
    for (int t = top; t >= std::max(0, top - 4); --t) {
        const double ratio = static_cast<double>(GetWeaponDps(t)) / GetWeaponInstanceCost(t);
        // The scan runs downwards and the test is strict, so on a tie the higher type wins.
        if (ratio > bestRatio) {
            answer = t;
            bestRatio = ratio;
        }
    }
    // -1 marks that nothing is remembered, which makes the next call compute again.
    offer_ = rememberable ? answer : -1;
    offerInputs_ = inputs;
    return answer;
}

int Economy::GetDefaultWeaponForPurchase() const {
    // Merge level 10 offers type 5; levels up to 5 offer type 0.
    return int(std::max<int64_t>(0, int64_t(gd_.persistentData.playerData.maxMergeLevel) - 5));
}

void Economy::CalculateWeaponDamageMultiplierForPrestige() { CalculateWeaponDamageMultiplierForPrestige(gd_); }

void Economy::CalculateWeaponDamageMultiplierForPrestige(GameDataController& gd) {
    auto& run = gd.persistentData.playerData;
    const auto& table = gd.staticData.playerData.weaponsDamageMultiplierPerPrestige;
    const int prestiges = gd.persistentData.persistentPlayerData.prestigeCount;
    // Set before the checks, so a game without prestiges or without a table keeps a neutral
    // multiplier.
    run.weaponsDamageMultiplier = 1.0f;
    if (table.empty() || prestiges <= 0) return;
    // One entry, chosen by the prestige count and held at the last one, is raised to the power of
    // that count; the entries are not multiplied together. With a table of 1.5 and 2, three
    // prestiges use 2 and give 8.
    const float factor = table[std::min<size_t>(size_t(prestiges - 1), table.size() - 1)];
    float multiplier = 1.0f;
    for (int i = 0; i < prestiges; ++i) {
        const float next = multiplier * factor;
        // Once a product repeats (a factor of 1, or 0 reached) every further one is the same.
        if (next == multiplier) break;
        multiplier = next;
        if (std::isinf(multiplier)) break;
    }
    run.weaponsDamageMultiplier = Finite(multiplier);
}

float Economy::CalculatePrestigeBonusPercentage() const {
    const auto& table = gd_.staticData.playerData.weaponsDamageMultiplierPerPrestige;
    if (table.empty()) return 0.0f;
    const int prestiges = std::max(0, gd_.persistentData.persistentPlayerData.prestigeCount);
    // Indexed by the present count without subtracting one, so this is the entry the next prestige
    // will use. An entry of 1.25 shows as 25; rounding removes the float error of the subtraction.
    const float entry = table[std::min<size_t>(size_t(prestiges), table.size() - 1)];
    return std::nearbyint((entry - 1.0f) * 100.0f);
}

void Economy::UpdateGold(double gold) { UpdateGold(gold, GoldFlow::Other); }

void Economy::UpdateGold(double gold, GoldFlow flow) {
    // A gain past the largest double stays there, and a NaN changes nothing: gold is never infinite.
    double& total = gd_.persistentData.playerData.playerGold;
    if (std::isnan(gold)) {
        Log::Error("UpdateGold: a gold change that is not a number is ignored");
    } else {
        const double sum = total + gold;
        total = std::isfinite(sum)
                    ? sum
                    : std::clamp(sum, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        goldLedger.Record(flow, gold);
    }
    // Runs after the total is written, because the button compares that total with its price. An
    // ignored NaN still refreshes the button and raises the event.
    if (auto* button = util::FindPortOnTagged<SpawnButtonPort>("GameController")) button->UpdateSpawnButton();
    EventManager::TriggerEvent(EventName::GoldChanged);
}

void Economy::UpdateCrystal(int crystal) {
    // Saturates: an int that wraps would turn a fortune into a debt.
    int& crystals = gd_.persistentData.inventoryData.playerCrystal;
    // The sum is formed in 64 bits, where two ints cannot overflow, and then cut back: 2147483647
    // plus 5 stays at 2147483647.
    crystals = static_cast<int>(std::clamp<int64_t>(int64_t(crystals) + crystal, INT_MIN, INT_MAX));
    EventManager::TriggerEvent(EventName::CrystalChanged);
}

// Takes the new wave itself, not a number of waves to add. The achievement moves only beyond the
// lifetime best: from 40, reaching 42 reports 2 steps, and replaying lower waves after a prestige
// reports none.
void Economy::UpdateEnemyLevel(int count) {
    gd_.persistentData.enemyData.enemyLevel = count;
    auto& life = gd_.persistentData.persistentPlayerData;
    if (life.lifetimeMaxWave < count) {
        const int steps = int(std::min<int64_t>(int64_t(count) - life.lifetimeMaxWave, INT_MAX));
        if (SocialManager::Instance) SocialManager::Instance->IncrementAchievement("ReachWave", steps);
        else Log::Warning("UpdateEnemyLevel: no achievement manager; \"ReachWave\" misses {} steps", steps);
        life.lifetimeMaxWave = count;
    }
}

void Economy::UpdateMaxMergeLevel(int mergeLevel) {
    // The run's level is set as given, even to a lower one, while the lifetime record only rises.
    gd_.persistentData.playerData.maxMergeLevel = mergeLevel;
    auto& life = gd_.persistentData.persistentPlayerData;
    if (life.lifetimeMaxWeaponLevel < mergeLevel) life.lifetimeMaxWeaponLevel = mergeLevel;
}

} // namespace orrivex::core
