// Every number of the economy, computed from the balancing document and the saved game: ballista
// prices in gold and crystals, damage per shot and per second, tap damage, enemy and boss health,
// enemy gold, the purchase suggestion and the prestige multiplier. It also owns the two currency
// changes (which raise "GoldChanged" and "CrystalChanged") and the wave and merge-level records.
//
// The formulas are balancing rules that players compare across devices, so they keep their exact
// arithmetic width: "single" parts are computed in float with the float power function and widened
// to double only where the result is a double. Nothing here saves.
//
// These are the data controller's own operations (GameDataController derives from this class), kept
// in a file pair of their own; Instance is the data controller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orrivex::core::data {
enum class BonusAdType : int;
}

namespace orrivex::core {

enum class GoldFlow : int;
class GameDataController;
struct GoldLedger;

class Economy {
    // Kept in the .cpp, so that this header names the ledger only (core/rules/GoldLedger.h).
    std::unique_ptr<GoldLedger> ledger_;

public:
    static inline Economy* Instance = nullptr;

    Economy(const Economy&) = delete;
    Economy& operator=(const Economy&) = delete;

    double GetWeaponBaseCost(int typeId) const;
    // Every ballista of the type bought with gold or crystals makes the next one dearer.
    double GetWeaponInstanceCost(int typeId) const;
    int GetWeaponCrystalCost(int typeId) const;
    // Damage of one shot: a damage-per-second figure times the seconds between shots.
    double GetWeaponDamage(int typeId) const;
    float GetWeaponSpeedMultiplier() const { return 0.5f; }
    float GetWeaponDps(int typeId) const;
    // Platform ballistas only; the merge area does not fight.
    float GetTotalWeaponDps() const;
    float GetPlayerDamage() const;
    bool IsBonusAdEffectActive(data::BonusAdType type) const;

    // The boss of a wave is the enemy whose sub-level equals the pack count.
    double CalculateEnemyHealth(int level, int subLevel) const;
    double CalculateEnemyHealthByCurrentLevel() const;
    double CalculateBossHealth() const;
    double CalculateEnemyGold(int level, int subLevel, bool includeBonusAdEffect) const;

    // The best damage per gold among the five types below the merge record.
    int GetOptimalWeaponForPurchase() const;
    // What the buy button offers outside the "optimalPrice" test group.
    int GetDefaultWeaponForPurchase() const;

    // The prestige table's entry for the prestige count, raised to that count; 1 with no prestige.
    void CalculateWeaponDamageMultiplierForPrestige();
    static void CalculateWeaponDamageMultiplierForPrestige(GameDataController& gd);
    // What the next prestige advertises, in whole percent (halves to the even neighbour).
    float CalculatePrestigeBonusPercentage() const;

    // Callers check affordability first: a negative amount pays. A gold change refreshes the buy
    // button on the object tagged "GameController" before it raises "GoldChanged". The flow says
    // where the gold comes from or goes to, for the gold ledger.
    void UpdateGold(double gold, GoldFlow flow);
    void UpdateGold(double gold); // GoldFlow::Other
    void UpdateCrystal(int crystal);
    void UpdateEnemyLevel(int count);
    void UpdateMaxMergeLevel(int mergeLevel);

    // The session's gold by source and by sink.
    GoldLedger& goldLedger;

protected:
    explicit Economy(GameDataController& gd);
    ~Economy();

private:
    // Every value the purchase suggestion is computed from, bit for bit (the buy button asks every
    // frame; the answer changes with a purchase, a merge record, a prestige or a damage bonus).
    struct OfferInputs {
        std::array<uint32_t, 40> bits{};
        size_t count = 0;
        void Add(float value);
        void Add(int value);
        bool operator==(const OfferInputs&) const = default;
    };
    // False when a type of the range is missing from the document: then each call computes (and
    // logs) as it always has.
    bool CollectOfferInputs(int top, OfferInputs& inputs) const;

    GameDataController& gd_;
    mutable OfferInputs offerInputs_;
    mutable int offer_ = -1; // -1: nothing remembered
};

} // namespace orrivex::core
