// The board's rules without a scene: a small document (four ballista types; merge slots 100-103, 103
// opening at level 3; platform slots 200-201, 201 opening at level 2) and a saved list per case.
#include "core/board/Board.h"

#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrivex::core::board {
namespace {

using data::TutorialState;
using data::v2::WeaponInstance;
using Kind = DropResult::Kind;

// Rows such as {100, 1} leave opened at true, so a case spells out the third value only where it
// wants an unopened crate.
struct Entry {
    int slot;
    int type;
    bool opened = true;
};

// The tests change doc and save directly and then ask the board, so the board has to read both at
// call time. The level rule throughout is level = typeId + 1, and at player level 1 the open slots
// are 100, 101, 102 and 200.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() {
        // Type ids run from 0 to 3 and match the position in the list. Two ballistas of type 1
        // (level 2) therefore merge into type 2 (level 3), and type 3 has nothing to merge into.
        for (int t = 0; t < 4; ++t) {
            data::WeaponData w;
            w.typeId = t;
            w.level = t + 1;
            doc.weapons.push_back(w);
        }
        for (auto [id, level] : {std::pair{100, 1}, {101, 1}, {102, 1}, {103, 3}})
            doc.mergeSlots.push_back(Slot(id, level));
        for (auto [id, level] : {std::pair{200, 1}, {201, 2}}) doc.platformSlots.push_back(Slot(id, level));
        // Level 1 keeps 103 and 201 locked until a case raises the level.
        save.playerData.playerLevel = 1;
    }

    static data::SlotData Slot(int id, int level) {
        data::SlotData s;
        s.instanceId = id;
        s.level = level;
        return s;
    }

    // Replaces the contents of the list but not the save itself, so the board keeps looking at the
    // same object. Entries keep the order given, which matters because Drop is handed the front
    // one and Remove takes the first match. Nothing is checked here, so a case can build two
    // entries on one slot or a type that does not exist.
    void Fill(const std::vector<Entry>& entries) {
        save.WeaponList.clear();
        for (const Entry& e : entries) {
            auto w = std::make_shared<WeaponInstance>();
            w->slotId = e.slot;
            w->typeId = e.type;
            w->isCrateOpened = e.opened;
            save.WeaponList.push_back(w);
        }
    }

    // "slot:type" per entry, unopened crates marked with "c", in list order.
    std::string Layout() const {
        // List order is part of the text, so a comparison also shows whether entries were
        // reordered. Every pointer is dereferenced, so the list must hold no null entry when this
        // is called.
        std::string out;
        for (const auto& w : save.WeaponList) {
            if (!out.empty()) out += " ";
            out += std::to_string(w->slotId) + ":" + std::to_string(w->typeId) + (w->isCrateOpened ? "" : "c");
        }
        return out;
    }

    data::StaticData doc;
    data::v2::PersistentData save;
    // This initializer runs before the constructor body fills doc, so the board is built on an
    // empty document and may not copy slots or types at that point. It must also stay declared
    // after doc and save, which it refers to.
    Board board{doc, save};
};

// A move or a swap is written to the save at once, by changing slotId while the entries keep their
// places in the list. A merge is only decided: both entries stay as they were and the result names
// the type to create.
TEST_F(BoardTest, DropMovesSwapsMergesOrRefuses) {
    struct Case {
        const char* name;
        std::vector<Entry> entries; // the first is the dragged one
        // Passed apart from the entry's own slotId. In the rows with -1 the entry is still saved
        // on 100, yet the swap is refused, so Drop goes by this argument for the slot to swap back
        // to.
        int from;
        int to;
        // Says that a merge is already running on the target. The same pair that merges with false
        // is refused as Busy with true.
        bool merging;
        int playerLevel;
        Kind kind;
        Refusal refusal;
        // -1 where nothing merges; Drop has to report -1 there as well, since the field is
        // compared in every row.
        int mergedType;
        const char* layoutAfter;
    };
    const std::vector<Case> cases{
        {"onto an empty slot moves", {{100, 1}}, 100, 101, false, 1, Kind::Moved, Refusal::None, -1, "101:1"},
        {"onto the wall moves", {{100, 1}}, 100, 200, false, 1, Kind::Moved, Refusal::None, -1, "200:1"},
        {"same level merges", {{100, 1}, {101, 1}}, 100, 101, false, 1, Kind::Merged, Refusal::None, 2, "100:1 101:1"},
        {"different level swaps",
         {{100, 1}, {200, 2}},
         100,
         200,
         false,
         1,
         Kind::Swapped,
         Refusal::None,
         -1,
         "200:1 100:2"},
        {"last level pair swaps: it has no next",
         {{100, 3}, {101, 3}},
         100,
         101,
         false,
         1,
         Kind::Swapped,
         Refusal::None,
         -1,
         "101:3 100:3"},
        {"onto a locked slot refused", {{100, 1}}, 100, 103, false, 1, Kind::Refused, Refusal::LockedSlot, -1, "100:1"},
        {"onto a slot opened by the level moves",
         {{100, 1}},
         100,
         103,
         false,
         3,
         Kind::Moved,
         Refusal::None,
         -1,
         "103:1"},
        {"onto an unknown slot refused",
         {{100, 1}},
         100,
         150,
         false,
         1,
         Kind::Refused,
         Refusal::UnknownSlot,
         -1,
         "100:1"},
        {"onto its own slot refused", {{100, 1}}, 100, 100, false, 1, Kind::Refused, Refusal::SameSlot, -1, "100:1"},
        {"onto an unopened crate refused",
         {{100, 1}, {101, 1, false}},
         100,
         101,
         false,
         1,
         Kind::Refused,
         Refusal::Busy,
         -1,
         "100:1 101:1c"},
        {"onto a slot with a merge running refused",
         {{100, 1}, {101, 1}},
         100,
         101,
         true,
         1,
         Kind::Refused,
         Refusal::Busy,
         -1,
         "100:1 101:1"},
        {"a swap needs a slot to swap back to",
         {{100, 1}, {101, 2}},
         -1,
         101,
         false,
         1,
         Kind::Refused,
         Refusal::NotOnSlot,
         -1,
         "100:1 101:2"},
        {"a merge needs none", {{100, 1}, {101, 1}}, -1, 101, false, 1, Kind::Merged, Refusal::None, 2, "100:1 101:1"},
    };
    // Save and board are shared by the rows, so both the list and the player level are set again
    // for each one. Without that, the row at level 3 would leave slot 103 open for those after it.
    for (const Case& c : cases) {
        Fill(c.entries);
        save.playerData.playerLevel = c.playerLevel;
        const DropResult r = board.Drop(save.WeaponList.front(), c.from, c.to, c.merging);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.refusal, c.refusal) << c.name << ": " << RefusalName(r.refusal);
        EXPECT_EQ(r.mergedTypeId, c.mergedType) << c.name;
        if (r.kind == Kind::Merged) {
            // Type 2 is level 3, so the merged level is one above the merged type.
            EXPECT_EQ(r.mergedLevel, c.mergedType + 1) << c.name;
        }
        EXPECT_EQ(Layout(), c.layoutAfter) << c.name;
    }
}

TEST_F(BoardTest, BuyFindsAFreeOpenSlotOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        PaidWith payment;
        double price;
        // Compared with the price without rounding: 10 against 10 buys, 9.99 against 10 does not.
        double funds;
        TutorialState tutorial;
        // The type asked for, which may differ from the one granted: in a tutorial purchase for
        // gold, 3 is asked for and 0 is placed.
        int typeId;
        Refusal refusal;
        // The -1 values in the refused rows are placeholders; slot and type are compared only when
        // the purchase is allowed.
        int slot;
        int placedType;
    };
    // A finished tutorial steers nothing, so these rows show the plain rules.
    const auto none = TutorialState::Finished;
    // With gold, PurchaseWeapon1 prefers slot 100 and PurchaseWeapon2 slot 101, both with type 0.
    // If 101 is taken, the purchase falls back to a drawn slot, here 100, and still gets type 0.
    // Paid with an advertisement, the same step gives the requested type 3 on a drawn slot.
    const std::vector<Case> cases{
        {"gold, enough", {}, PaidWith::Gold, 10, 10, none, 2, Refusal::None, 100, 2},
        {"gold, short by a little", {}, PaidWith::Gold, 10, 9.99, none, 2, Refusal::NotEnoughGold, -1, -1},
        {"crystal, short", {}, PaidWith::Crystal, 5, 4, none, 2, Refusal::NotEnoughCrystal, -1, -1},
        {"an advertisement costs nothing", {}, PaidWith::Ad, 0, 0, none, 1, Refusal::None, 100, 1},
        {"locked slots do not count as free",
         {{100, 0}, {101, 0}, {102, 0}},
         PaidWith::Gold,
         1,
         5,
         none,
         0,
         Refusal::NoFreeSlot,
         -1,
         -1},
        {"skips taken slots", {{100, 0}}, PaidWith::Gold, 1, 5, none, 0, Refusal::None, 101, 0},
        {"unknown type", {}, PaidWith::Gold, 1, 5, none, 9, Refusal::UnknownType, -1, -1},
        {"first tutorial purchase goes to its slot, first type",
         {},
         PaidWith::Gold,
         1,
         5,
         TutorialState::PurchaseWeapon1,
         3,
         Refusal::None,
         100,
         0},
        {"second tutorial purchase goes to its slot",
         {{100, 0}},
         PaidWith::Gold,
         1,
         5,
         TutorialState::PurchaseWeapon2,
         3,
         Refusal::None,
         101,
         0},
        {"a taken tutorial slot means any free one",
         {{101, 0}},
         PaidWith::Gold,
         1,
         5,
         TutorialState::PurchaseWeapon2,
         3,
         Refusal::None,
         100,
         0},
        {"the tutorial slot only for gold",
         {},
         PaidWith::Ad,
         0,
         0,
         TutorialState::PurchaseWeapon2,
         3,
         Refusal::None,
         100,
         3},
        {"the store tutorial has no slot of its own",
         {{100, 0}, {101, 0}, {102, 0}},
         PaidWith::Gold,
         1,
         5,
         TutorialState::PurchaseFromStore,
         1,
         Refusal::NoFreeSlot,
         -1,
         -1},
    };
    // Always the first candidate, so that the slot is known.
    const Pick first = [](int) { return 0; };
    for (const Case& c : cases) {
        Fill(c.entries);
        // Taken before the call, because a successful purchase must leave the list as it was too;
        // only the result carries the slot and the type.
        const std::string before = Layout();
        const BuyResult r = board.Buy(c.typeId, c.payment, c.price, c.funds, c.tutorial, first);
        EXPECT_EQ(r.refusal, c.refusal) << c.name << ": " << RefusalName(r.refusal);
        if (r.Ok()) {
            EXPECT_EQ(r.slotId, c.slot) << c.name;
            EXPECT_EQ(r.typeId, c.placedType) << c.name;
        }
        EXPECT_EQ(Layout(), before) << c.name << ": deciding a purchase places nothing";
    }
}

// Player level 3 opens 103, and 101 is taken, which leaves 100, 102 and 103 in document order.
TEST_F(BoardTest, FreeSlotSearchDrawsAmongOpenEmptyMergeSlots) {
    Fill({{101, 0}});
    save.playerData.playerLevel = 3;
    EXPECT_EQ(board.FreeMergeSlots(), (std::vector<int>{100, 102, 103}));
    std::vector<int> counts;
    // The callback is told how many candidates there are and answers with a zero-based index, so 2
    // out of 3 means the third one, 103.
    const int drawn = board.FindFreeMergeSlot([&](int count) {
        counts.push_back(count);
        return 2;
    });
    EXPECT_EQ(drawn, 103);
    // One element means one draw, made with the count of free slots and not of all slots.
    EXPECT_EQ(counts, (std::vector<int>{3}));
    // A full board draws nothing.
    Fill({{100, 0}, {101, 0}, {102, 0}, {103, 0}});
    // With no candidates there is no valid index to answer, so the callback must not run and the
    // result is -1.
    EXPECT_EQ(board.FindFreeMergeSlot([](int) -> int {
        ADD_FAILURE() << "drew on a full board";
        return 0;
    }),
              -1);
    // Both platform slots are open at level 3 and empty, and the first one described is expected.
    // The null check is an ASSERT because the next line dereferences the result.
    ASSERT_NE(board.FindFreePlatformSlot(), nullptr);
    EXPECT_EQ(board.FindFreePlatformSlot()->instanceId, 200);
}

// Whether a free merge slot exists, asked without a draw: the entries on platform or locked slots,
// or two on one slot, leave an open slot empty however many entries there are.
TEST_F(BoardTest, AFreeMergeSlotIsFoundWithoutADrawWhateverStandsElsewhere) {
    struct Case {
        const char* name;
        int level;
        std::vector<Entry> entries;
        bool free;
    };
    // Comparing the number of entries with the number of open slots would get some of these wrong:
    // two entries on 100 and one on 101 make three for three open slots, yet 102 is empty.
    const std::vector<Case> cases{
        {"empty board", 1, {}, true},
        {"one open slot left", 1, {{100, 0}, {101, 0}}, true},
        {"open slots full", 1, {{100, 0}, {101, 0}, {102, 0}}, false},
        {"full, the rest on the wall", 1, {{100, 0}, {101, 0}, {102, 0}, {200, 0}, {201, 0}}, false},
        {"entries on the wall, one open slot empty", 1, {{100, 0}, {101, 0}, {200, 0}, {201, 0}}, true},
        {"two on one slot, one open slot empty", 1, {{100, 0}, {100, 1}, {101, 0}}, true},
        {"a locked slot taken, the open ones full", 1, {{103, 0}, {100, 0}, {101, 0}, {102, 0}}, false},
        {"the slot opened at level 3 is empty", 3, {{100, 0}, {101, 0}, {102, 0}, {200, 0}}, true},
        {"crates count as taken", 1, {{100, 0, false}, {101, 0, false}, {102, 0, false}}, false},
    };
    for (const Case& c : cases) {
        save.playerData.playerLevel = c.level;
        Fill(c.entries);
        EXPECT_EQ(board.HasFreeMergeSlot(), c.free) << c.name;
        // The quick answer and the full list must agree, since callers may use either one to
        // decide whether there is room.
        EXPECT_EQ(board.HasFreeMergeSlot(), !board.FreeMergeSlots().empty()) << c.name;
    }
}

TEST_F(BoardTest, SlotsBeyondThePerLevelCountAreNotInPlay) {
    // At player level 1 the expected count is still 3, the last entry, so the number in play does
    // not follow the player's level.
    doc.miscData.mergeSlotPerLevel = {2, 3};
    doc.miscData.platformSlotPerLevel = {9}; // more than described: all described ones
    EXPECT_EQ(board.SlotsInPlay(false), 3);
    EXPECT_EQ(board.SlotsInPlay(true), 2);
    EXPECT_EQ(board.FreeMergeSlots(), (std::vector<int>{100, 101, 102}));
    // 103 is described in the document but lies beyond the first three, so it is refused as
    // unknown and not as locked. For the same reason it is not announced at level 3.
    EXPECT_EQ(board.Place(103, 0).refusal, Refusal::UnknownSlot);
    EXPECT_EQ(board.SlotsOpeningAt(3), std::vector<int>{});
}

TEST_F(BoardTest, PlacingAndCrates) {
    struct Case {
        const char* name;
        int slot;
        int type;
        bool crate;
        Refusal refusal;
        const char* layoutAfter;
    };
    // Valid types are 0 to 3, so 4 is the first one past the end. A refused placement must leave
    // the list untouched, and a crate differs from a ballista only by the "c" mark.
    const std::vector<Case> cases{
        {"a ballista", 101, 2, false, Refusal::None, "100:0 101:2"},
        {"a crate", 102, 1, true, Refusal::None, "100:0 102:1c"},
        {"onto a taken slot", 100, 1, false, Refusal::SlotTaken, "100:0"},
        {"an unknown type", 101, 4, true, Refusal::UnknownType, "100:0"},
        {"an unknown slot", 199, 1, false, Refusal::UnknownSlot, "100:0"},
    };
    for (const Case& c : cases) {
        Fill({{100, 0}});
        const PlaceResult r = board.Place(c.slot, c.type, c.crate);
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        // Callers may rely on placed being set exactly when the result is Ok.
        EXPECT_EQ(r.Ok(), r.placed != nullptr) << c.name;
        EXPECT_EQ(Layout(), c.layoutAfter) << c.name;
    }

    // A crate's upgrade never goes past the last type; opening makes it an ordinary ballista.
    Fill({{100, 1, false}});
    // Refers to the entry the list owns, so the changes below show up in Layout. Another Fill
    // would release that entry, so the reference must not be used after one.
    WeaponInstance& crate = *save.WeaponList.front();
    // 1 + 5 would be type 6; the result stops at 3, the last type in the document.
    board.UpgradeCrate(crate, 5);
    EXPECT_EQ(crate.typeId, 3);
    board.OpenCrate(crate);
    EXPECT_EQ(Layout(), "100:3");
}

TEST(BoardRules, CrateLevelFollowsTheMergeRecord) {
    // The rows fit the largest of record / 2 - 2 (whole-number division), 1 and record - 13.
    // Record 7 gives 3 - 2 = 1, record 20 gives max(8, 7) = 8 and record 26 gives max(11, 13) =
    // 13; the last term leads from 23 on.
    const std::vector<std::pair<int, int>> cases{{1, 1},  {6, 1},   {7, 1},   {8, 2},   {10, 3},
                                                 {20, 8}, {26, 13}, {27, 14}, {30, 17}, {50, 37}};
    for (auto [record, level] : cases) EXPECT_EQ(Board::CrateLevelFor(record), level) << "record " << record;
}

// The rows fit the smaller of drawn and record - inside - 1. With record 10 and 6 inside, 3 levels
// are left, so a draw of 4 is cut to 3. The result may be negative, as in 3 - 5 - 1 = -3, so
// callers have to test for more than 0.
TEST(BoardRules, CrateUpgradeStopsAtTheMergeRecord) {
    struct Case {
        int record;
        int inside;
        int drawn;
        int levels;
    };
    // 0 or less: no upgrade is offered.
    for (const Case c : {Case{10, 2, 4, 4}, {10, 6, 4, 3}, {10, 9, 2, 0}, {3, 5, 2, -3}})
        EXPECT_EQ(Board::UpgradeLevelsFor(c.record, c.inside, c.drawn), c.levels)
            << c.record << " " << c.inside << " " << c.drawn;
}

TEST_F(BoardTest, SlotsOpenAtTheirLevel) {
    // Only slots whose level equals the one asked for are listed, not those opened earlier, and
    // platform slots come before merge slots. The answer does not depend on the player's level,
    // which stays at 1 here.
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {1, {200, 100, 101, 102}}, {2, {201}}, {3, {103}}, {4, {}}};
    for (const auto& [level, ids] : cases) EXPECT_EQ(board.SlotsOpeningAt(level), ids) << "level " << level;
    for (auto [level, open] : {std::pair{1, false}, {2, false}, {3, true}}) {
        save.playerData.playerLevel = level;
        EXPECT_EQ(board.IsUnlocked(103), open) << "level " << level;
    }
    // An id the document does not describe counts as locked.
    EXPECT_FALSE(board.IsUnlocked(999));
}

TEST_F(BoardTest, RemovingClearingAndDroppingWhatCannotBePlaced) {
    // Two entries on one slot (a damaged save): a removal takes the first only.
    Fill({{100, 0}, {100, 1}, {200, 2}});
    EXPECT_TRUE(board.Remove(100));
    EXPECT_EQ(Layout(), "100:1 200:2");
    // The result tells whether anything was removed; 102 holds nothing.
    EXPECT_FALSE(board.Remove(102));

    Fill({{100, 0}, {200, 1}, {101, 2, false}, {201, 3}});
    // The removed entries are handed back, and the ones that stay keep their order. Clear does the
    // same for the whole list, which is why it returns the remaining two.
    const auto gone = board.RemoveIf([](const WeaponInstance& w) { return w.IsOnPlatform(); });
    EXPECT_EQ(gone.size(), 2u);
    EXPECT_EQ(Layout(), "100:0 101:2c");
    EXPECT_EQ(board.Clear().size(), 2u);
    EXPECT_EQ(Layout(), "");

    // Slot 150 is unknown, and types 7 and -1 lie outside 0 to 3. The last entry stays although
    // 201 is still locked at player level 1: a locked slot does not make an entry unplaceable.
    Fill({{100, 0}, {150, 1}, {101, 7}, {201, -1}, {201, 3}});
    // Fill cannot create a null entry, so it is added by hand. It counts as one of the four
    // dropped.
    save.WeaponList.insert(save.WeaponList.begin() + 1, nullptr);
    EXPECT_EQ(board.DropUnplaceable(), 4);
    EXPECT_EQ(Layout(), "100:0 201:3");
}

} // namespace
} // namespace orrivex::core::board
