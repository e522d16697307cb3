/*
 * Works out what may happen on the merge grid and platform slots, reading slot and weapon tables
 * and editing the saved weapon list in place. Nothing caches occupancy: a slot is taken when some
 * entry in that list carries its id, so each question walks the list again. Slot queries combine
 * three tests: the slot is in play, the player's level opens it, and no entry stands on it. A
 * purchase is only decided here, so the caller follows an accepted one with a placement; a merge
 * likewise leaves both entries for the caller to replace.
 */
#include "core/board/Board.h"

#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "engine/Log.h"

#include <algorithm>

namespace orrivex::core::board {

using data::SlotData;
using data::TutorialState;
using data::v2::WeaponInstance;
using engine::Log;

// The switch has no default; a value outside the enumerators, such as one cast from an integer,
// gets "?".
std::string_view RefusalName(Refusal refusal) {
    switch (refusal) {
    case Refusal::None: return "none";
    case Refusal::SameSlot: return "same slot";
    case Refusal::UnknownSlot: return "unknown slot";
    case Refusal::LockedSlot: return "locked slot";
    case Refusal::SlotTaken: return "slot taken";
    case Refusal::Busy: return "busy";
    case Refusal::NotOnSlot: return "not on a slot";
    case Refusal::UnknownType: return "unknown type";
    case Refusal::NotEnoughGold: return "not enough gold";
    case Refusal::NotEnoughCrystal: return "not enough crystal";
    case Refusal::NoFreeSlot: return "no free slot";
    }
    return "?";
}

// Both arguments are kept as references, so they must outlive the board; contents assigned into
// them later are seen at once.
Board::Board(const data::StaticData& staticData, data::v2::PersistentData& save) : static_(staticData), save_(save) {}

const std::vector<WeaponPtr>& Board::Weapons() const { return save_.WeaponList; }

// The pointer leads into the static tables and stays valid only while those rows are not rebuilt.
// It also finds described slots that are not in play, hence the separate test in Drop and Place.
const SlotData* Board::Slot(int slotId) const {
    for (const auto* row : {&static_.mergeSlots, &static_.platformSlots})
        for (const SlotData& s : *row)
            if (s.instanceId == slotId) return &s;
    return nullptr;
}

// The clamp makes every index below the result valid for the row, which the loops over slots rely
// on. A last count of 12 with 10 described slots gives 10; an empty count list puts the whole row
// in play.
int Board::SlotsInPlay(bool platform) const {
    const auto& misc = static_.miscData;
    const auto& perLevel = platform ? misc.platformSlotPerLevel : misc.mergeSlotPerLevel;
    const auto& row = platform ? static_.platformSlots : static_.mergeSlots;
    const int wanted = perLevel.empty() ? int(row.size()) : perLevel.back();
    return std::clamp(wanted, 0, int(row.size()));
}

bool Board::IsInPlay(int slotId) const {
    for (bool platform : {false, true}) {
        const auto& row = platform ? static_.platformSlots : static_.mergeSlots;
        const int count = SlotsInPlay(platform);
        for (int i = 0; i < count; ++i)
            if (row[size_t(i)].instanceId == slotId) return true;
    }
    return false;
}

bool Board::IsUnlocked(const SlotData& slot) const { return save_.playerData.playerLevel >= slot.level; }

// An id that no row describes counts as locked.
bool Board::IsUnlocked(int slotId) const {
    const SlotData* slot = Slot(slotId);
    return slot && IsUnlocked(*slot);
}

WeaponPtr Board::WeaponOn(int slotId) const {
    for (const auto& w : save_.WeaponList)
        if (w && w->slotId == slotId) return w;
    return nullptr;
}

// Same test as WeaponOn, but without copying a shared pointer.
bool Board::Taken(int slotId) const {
    return std::any_of(save_.WeaponList.begin(), save_.WeaponList.end(),
                       [slotId](const WeaponPtr& w) { return w && w->slotId == slotId; });
}

// Does not ask whether the slot is in play; callers keep to the first SlotsInPlay(false) slots.
bool Board::FreeMergeSlot(const SlotData& slot) const { return IsUnlocked(slot) && !Taken(slot.instanceId); }

std::vector<int> Board::FreeMergeSlots() const {
    std::vector<int> free;
    const int count = SlotsInPlay(false);
    for (int i = 0; i < count; ++i) {
        const SlotData& slot = static_.mergeSlots[size_t(i)];
        if (FreeMergeSlot(slot)) free.push_back(slot.instanceId);
    }
    return free;
}

int Board::FindFreeMergeSlot(const Pick& pick) const {
    // Counted, drawn, then found by a second walk rather than listed: the buy button asks every frame.
    const int count = SlotsInPlay(false);
    int free = 0;
    for (int i = 0; i < count; ++i)
        if (FreeMergeSlot(static_.mergeSlots[size_t(i)])) ++free;
    if (free == 0) return -1;
    // An empty pick takes the first free slot, and a draw outside the range is pulled back into
    // it.
    const int drawn = std::clamp(pick ? pick(free) : 0, 0, free - 1);
    // seen advances only on free slots, because && skips the increment for the others. With 100,
    // 102 and 105 free and a draw of 1, slot 100 is passed at seen 0 and 102 is returned.
    for (int i = 0, seen = 0; i < count; ++i) {
        const SlotData& slot = static_.mergeSlots[size_t(i)];
        if (FreeMergeSlot(slot) && seen++ == drawn) return slot.instanceId;
    }
    return -1;
}

bool Board::HasFreeMergeSlot() const {
    const int count = SlotsInPlay(false);
    for (int i = 0; i < count; ++i)
        if (FreeMergeSlot(static_.mergeSlots[size_t(i)])) return true;
    return false;
}

const SlotData* Board::FindFreePlatformSlot() const {
    const int count = SlotsInPlay(true);
    for (int i = 0; i < count; ++i) {
        const SlotData& slot = static_.platformSlots[size_t(i)];
        if (IsUnlocked(slot) && !WeaponOn(slot.instanceId)) return &slot;
    }
    return nullptr;
}

// Platform slots come before merge slots in the result, the reverse of the lookup order in Slot.
std::vector<int> Board::SlotsOpeningAt(int level) const {
    std::vector<int> opening;
    for (bool platform : {true, false}) {
        const auto& row = platform ? static_.platformSlots : static_.mergeSlots;
        const int count = SlotsInPlay(platform);
        for (int i = 0; i < count; ++i)
            if (row[size_t(i)].level == level) opening.push_back(row[size_t(i)].instanceId);
    }
    return opening;
}

// A record of 4 gives 1, 10 gives 3 and 30 gives 17. The half-based term and the last one meet at
// 22, both 9; above that the last one leads.
int Board::CrateLevelFor(int maxMergeLevel) { return std::max({maxMergeLevel / 2 - 2, 1, maxMergeLevel - 13}); }

// The record is a 1-based level and the type id is 0-based, so maxMergeLevel - 1 is the record's
// type id. With record 10, type 6 and 5 drawn, the result is 3, which leads to type 9, level 10.
int Board::UpgradeLevelsFor(int maxMergeLevel, int typeIdInside, int drawn) {
    return std::min(maxMergeLevel - 1 - typeIdInside, drawn);
}

bool Board::KnownType(int typeId) const { return typeId >= 0 && typeId < int(static_.weapons.size()); }

DropResult Board::Drop(const WeaponPtr& dragged, int fromSlot, int toSlot, bool mergeRunningOnTarget) {
    DropResult result;
    auto refuse = [&](Refusal why) {
        result.kind = DropResult::Kind::Refused;
        result.refusal = why;
        return result;
    };
    if (!dragged) return refuse(Refusal::NotOnSlot);
    if (toSlot == fromSlot) return refuse(Refusal::SameSlot);
    const SlotData* target = Slot(toSlot);
    if (!target || !IsInPlay(toSlot)) return refuse(Refusal::UnknownSlot);
    if (!IsUnlocked(*target)) return refuse(Refusal::LockedSlot);

    WeaponPtr other = WeaponOn(toSlot);
    // Set before the remaining checks, so a Busy refusal also tells the caller which entry is in
    // the way.
    result.other = other;
    if (!other) {
        dragged->slotId = toSlot;
        result.kind = DropResult::Kind::Moved;
        return result;
    }
    // The earlier check compares the slots passed in; this one catches a dragged entry whose saved
    // slot is already the target although fromSlot says otherwise.
    if (other == dragged) return refuse(Refusal::SameSlot);
    if (!other->isCrateOpened || mergeRunningOnTarget) return refuse(Refusal::Busy);

    // Two of one level become one of the next; the last level has no next, so such a pair swaps.
    const data::WeaponData* mine = static_.GetWeaponDataByTypeId(dragged->typeId);
    const data::WeaponData* theirs = static_.GetWeaponDataByTypeId(other->typeId);
    const int typeCount = int(static_.weapons.size());
    // With 50 types, two of level 50 fail the first comparison and go on to the swap, as does a
    // pair whose type data is missing. Two of type 4 give type 5, level 6.
    if (mine && theirs && theirs->level < typeCount && theirs->level == mine->level) {
        result.kind = DropResult::Kind::Merged;
        result.mergedTypeId = other->typeId + 1;
        result.mergedLevel = other->typeId + 2;
        return result;
    }
    // Only a swap needs an origin, since the other entry is sent there; moves and merges have
    // already returned.
    if (fromSlot < 0) return refuse(Refusal::NotOnSlot);
    dragged->slotId = toSlot;
    other->slotId = fromSlot;
    result.kind = DropResult::Kind::Swapped;
    return result;
}

PlaceResult Board::Place(int slotId, int typeId, bool crate) {
    PlaceResult result;
    if (!KnownType(typeId)) result.refusal = Refusal::UnknownType;
    else if (!Slot(slotId) || !IsInPlay(slotId)) result.refusal = Refusal::UnknownSlot;
    else if (WeaponOn(slotId)) result.refusal = Refusal::SlotTaken;
    if (!result.Ok()) return result;
    auto entry = std::make_shared<WeaponInstance>();
    entry->isCrateOpened = !crate;
    entry->slotId = slotId;
    entry->typeId = typeId;
    // The list and the result share one entry, so later changes through either are seen by both.
    save_.WeaponList.push_back(entry);
    result.placed = std::move(entry);
    return result;
}

BuyResult Board::Buy(int typeId, PaidWith payment, double price, double funds, TutorialState tutorial,
                     const Pick& pick) const {
    BuyResult result;
    if (payment == PaidWith::Gold && funds < price) result.refusal = Refusal::NotEnoughGold;
    else if (payment == PaidWith::Crystal && funds < price) result.refusal = Refusal::NotEnoughCrystal;
    else if (!KnownType(typeId)) result.refusal = Refusal::UnknownType;
    if (!result.Ok()) return result;

    result.typeId = typeId;
    // Crystal and ad purchases during these steps keep their requested type and take a drawn slot.
    const bool tutorialPurchase = payment == PaidWith::Gold && (tutorial == TutorialState::PurchaseWeapon1 ||
                                                                tutorial == TutorialState::PurchaseWeapon2);
    if (tutorialPurchase) {
        // A restart in the middle of the tutorial keeps what was bought: a taken tutorial slot means
        // any free one.
        result.typeId = 0;
        const int preferred = tutorial == TutorialState::PurchaseWeapon1 ? FirstTutorialSlot : SecondTutorialSlot;
        if (IsInPlay(preferred) && !WeaponOn(preferred)) {
            result.slotId = preferred;
            return result;
        }
    }
    result.slotId = FindFreeMergeSlot(pick);
    if (result.slotId < 0) result.refusal = Refusal::NoFreeSlot;
    return result;
}

Refusal Board::WhyBuyRefused(bool hasFreeSlot, double price, double gold) const {
    if (!hasFreeSlot) return Refusal::NoFreeSlot;
    if (gold <= price) return Refusal::NotEnoughGold;
    return Refusal::None;
}

void Board::UpgradeCrate(WeaponInstance& crate, int extraLevels) const {
    // Keeps the upper bound at 0 when there are no types, as std::clamp needs bounds in order.
    // With 50 types, type 48 plus 5 levels stops at 49.
    const int last = std::max(0, int(static_.weapons.size()) - 1);
    crate.typeId = std::clamp(crate.typeId + extraLevels, 0, last);
}

// Until this flag is set, Drop answers Busy to anything dropped onto the entry.
void Board::OpenCrate(WeaponInstance& crate) const { crate.isCrateOpened = true; }

bool Board::Remove(int slotId) {
    auto& list = save_.WeaponList;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w && w->slotId == slotId; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

std::vector<WeaponPtr> Board::RemoveIf(const std::function<bool(const WeaponInstance&)>& which) {
    std::vector<WeaponPtr> removed;
    auto& list = save_.WeaponList;
    // Null entries stay in the list and never reach the predicate. A stable partition keeps the
    // order on both sides and leaves the picked entries intact at the tail, which std::remove_if
    // would not promise.
    auto keep = std::stable_partition(list.begin(), list.end(), [&](const WeaponPtr& w) { return !w || !which(*w); });
    removed.assign(keep, list.end());
    list.erase(keep, list.end());
    return removed;
}

std::vector<WeaponPtr> Board::Clear() {
    std::vector<WeaponPtr> removed;
    // The swap leaves the saved list empty and hands over its entries as they were, null ones
    // included.
    removed.swap(save_.WeaponList);
    return removed;
}

int Board::DropUnplaceable() {
    auto& list = save_.WeaponList;
    auto unusable = [&](const WeaponPtr& w) {
        // Asks only whether the slot is described, so an entry on a slot that is not in play is
        // kept. Null entries are dropped and logged with -1 for both numbers.
        if (w && KnownType(w->typeId) && Slot(w->slotId)) return false;
        Log::Warning("The saved ballista of type {} on slot {} cannot be placed; it is dropped", w ? w->typeId : -1,
                     w ? w->slotId : -1);
        return true;
    };
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), unusable), list.end());
    return int(before - list.size());
}

} // namespace orrivex::core::board
