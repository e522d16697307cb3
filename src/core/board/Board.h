// The rules of the board: the ballistas and crates on the courtyard's merge grid and on the wall's
// platform slots. It is the only writer of the saved ballista list, of each entry's slot, type and
// crate flag, and it decides which slots are open at a player level. It has no scene: every operation
// changes the saved record and returns what happened, and the battlefield shows that.
//
// Each operation that changes the record is followed by the caller's save at the board's moment
// (SaveMoment::BoardChanged); the board itself never writes the file.
#pragma once

#include "core/data/WeaponInstance.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orrivex::core::data {
struct SlotData;
struct StaticData;
enum class TutorialState : int;
} // namespace orrivex::core::data

namespace orrivex::core::data::v2 {
struct PersistentData;
}

namespace orrivex::core::board {

using WeaponPtr = std::shared_ptr<data::v2::WeaponInstance>;

// Picks one of `count` candidates: a number in 0..count-1. The game's draws come from its one random
// source; tests pass their own.
using Pick = std::function<int(int count)>;

// Why the board said no.
enum class Refusal {
    None,
    SameSlot,    // dropped back where it stands
    UnknownSlot, // no such slot, or one the battlefield does not build
    LockedSlot,  // the player's level has not opened it yet
    SlotTaken,   // a placement onto a slot that holds something
    Busy,        // the target is a crate not yet opened, or a merge is running onto it
    NotOnSlot,   // a swap needs the dragged ballista to come from a slot
    UnknownType, // no such ballista type
    NotEnoughGold,
    NotEnoughCrystal,
    NoFreeSlot,
};
std::string_view RefusalName(Refusal refusal);

struct DropResult {
    enum class Kind { Moved, Swapped, Merged, Refused };
    Kind kind = Kind::Refused;
    Refusal refusal = Refusal::None;
    WeaponPtr other;       // the entry on the target slot (swapped or merged with)
    int mergedTypeId = -1; // Merged: the type the two become
    int mergedLevel = 0;   // Merged: its level (type + 1)
};

struct PlaceResult {
    Refusal refusal = Refusal::None;
    WeaponPtr placed; // the new entry, already in the list
    bool Ok() const { return refusal == Refusal::None; }
};

// Where a purchase goes; the price is taken by the caller (the economy), only when it is placed.
struct BuyResult {
    Refusal refusal = Refusal::None;
    int slotId = -1;
    int typeId = -1; // the type placed (the first purchases of the tutorial are always the first type)
    bool Ok() const { return refusal == Refusal::None; }
};

enum class PaidWith { Gold, Crystal, Ad };

class Board {
public:
    // The merge slots the tutorial's two purchases go to, while they are free.
    static constexpr int FirstTutorialSlot = 100;
    static constexpr int SecondTutorialSlot = 101;

    Board(const data::StaticData& staticData, data::v2::PersistentData& save);

    // --- reading
    const data::SlotData* Slot(int slotId) const; // merge slots first, then platform slots
    // The slots the battlefield builds in a row: as many as the last per-level count asks for, never
    // more than the document describes.
    int SlotsInPlay(bool platform) const;
    bool IsInPlay(int slotId) const;
    bool IsUnlocked(const data::SlotData& slot) const;
    bool IsUnlocked(int slotId) const;
    WeaponPtr WeaponOn(int slotId) const; // the first entry on that slot
    const std::vector<WeaponPtr>& Weapons() const;
    // Open and empty merge slots, in the document's order.
    std::vector<int> FreeMergeSlots() const;
    // One of them drawn with `pick`, or -1 when there is none.
    int FindFreeMergeSlot(const Pick& pick) const;
    // Whether there is one, without a draw.
    bool HasFreeMergeSlot() const;
    const data::SlotData* FindFreePlatformSlot() const;
    // The slots in play that open exactly at `level`.
    std::vector<int> SlotsOpeningAt(int level) const;

    // The crate's ballista level for the run's merge record (1-based): the largest of m / 2 - 2, 1 and
    // m - 13.
    static int CrateLevelFor(int maxMergeLevel);
    // The free upgrade an upgraded crate offers: the drawn levels, at most up to the merge record.
    static int UpgradeLevelsFor(int maxMergeLevel, int typeIdInside, int drawn);

    // --- changing
    // Decides a drop of `dragged` (coming from slot `fromSlot`, -1 when it stands on none) onto
    // `toSlot`, and applies a move or a swap at once. A merge is only decided here: the two entries
    // stay until the battlefield's animation has run; then both are removed and the merged one placed.
    DropResult Drop(const WeaponPtr& dragged, int fromSlot, int toSlot, bool mergeRunningOnTarget = false);

    // A new ballista (or, with `crate`, an unopened crate holding one) on a free slot.
    PlaceResult Place(int slotId, int typeId, bool crate = false);
    // Where a purchase of `typeId` goes. Gold and crystal purchases need `price` in `funds`; the first
    // purchases of the tutorial go to their own slot while it is free, and are of the first type.
    BuyResult Buy(int typeId, PaidWith payment, double price, double funds, data::TutorialState tutorial,
                  const Pick& pick) const;
    // Why the buy button is refused: no free merge slot first, then not enough gold (at most the price).
    Refusal WhyBuyRefused(bool hasFreeSlot, double price, double gold) const;

    // Adds the free upgrade's levels to the crate's ballista (never beyond the last type).
    void UpgradeCrate(data::v2::WeaponInstance& crate, int extraLevels) const;
    // The crate is open: the entry is an ordinary ballista from now on.
    void OpenCrate(data::v2::WeaponInstance& crate) const;

    // The first entry on the slot (a ballista thrown away).
    bool Remove(int slotId);
    // Every entry the predicate picks; returns them, in list order.
    std::vector<WeaponPtr> RemoveIf(const std::function<bool(const data::v2::WeaponInstance&)>& which);
    // The prestige's clearing: every entry; returns them so their scene objects can go.
    std::vector<WeaponPtr> Clear();
    // At start-up: entries whose type or slot the document does not know (an edited save, or a
    // document that lost entries). Each is logged and dropped; returns how many.
    int DropUnplaceable();

private:
    bool KnownType(int typeId) const;
    bool Taken(int slotId) const;
    bool FreeMergeSlot(const data::SlotData& slot) const;

    const data::StaticData& static_;
    data::v2::PersistentData& save_;
};

} // namespace orrivex::core::board
