// `show` and `diff`: the saved game in readable form, and what changed between two saves.
#include "core/data/RecordJson.h"
#include "tools/save/SaveTool.h"

#include "core/rules/SaveRules.h"
#include "core/util/NumericalFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <ostream>
#include <set>

namespace orrivex::tools::save {

using core::NumericalFormatter;
using core::SaveRules;
namespace fs = std::filesystem;
using core::data::Json;
using core::data::v2::PersistentData;

namespace {

// Indexed by the number of the saved achievement state, so the order must follow that enum.
// ShowAchievements checks for 0 to 3 before it looks a name up; a further state needs a name here
// and a wider bound there.
constexpr const char* AchievementStateNames[] = {"hidden", "active", "ready to claim", "claimed"};

// Shows the two largest units that matter and drops the rest, rounding down: 59.9 gives "59 s",
// 3725 gives "1 h 2 min", 90061 gives "1 d 1 h". A negative length counts as zero, and a value
// that is not finite gives "?" because it cannot be converted to a whole number.
std::string Duration(double seconds) {
    if (!std::isfinite(seconds)) return "?";
    const long total = long(std::max(0.0, seconds));
    if (total < 60) return fmt::format("{} s", total);
    if (total < 3600) return fmt::format("{} min {} s", total / 60, total % 60);
    if (total < 86400) return fmt::format("{} h {} min", total / 3600, total / 60 % 60);
    return fmt::format("{} d {} h", total / 86400, total / 3600 % 24);
}

std::string Moment(const core::util::JsonDateTime& when) { return LocalTimeText(when.value); }

// The zone is the one in force at the moment of the call, given by name and by offset from UTC,
// for the heading that Show prints above the times.
std::string ZoneName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so no pointer to the C library's shared buffer is
    // held.
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Z, UTC%z", &local);
    return text;
}

std::string TutorialText(core::data::TutorialState state) {
    const int step = int(state);
    const char* name = TutorialStepName(step);
    // The name is null for a number outside the step table, and it must be ruled out here because
    // a null C string cannot be formatted below.
    if (!name) return fmt::format("{} (no such step)", step);
    return fmt::format("{} {}{}", step, name,
                       step > int(core::data::TutorialState::TapExplanation) ? " (main tutorial over)" : "");
}

// The text of one slot's cell: the ballista's level, "c" + level for an unopened crate, "." for an
// empty slot, "#" + level for a locked one, "!!" for a slot holding more than one entry.
std::string Cell(const PersistentData& save, const core::data::StaticData& document, const core::data::SlotData& slot) {
    // Entries are matched to the slot by its instance id and collected rather than stopping at the
    // first, so that two on one slot can be told from one. Null entries of the list are skipped.
    std::vector<const core::data::v2::WeaponInstance*> here;
    for (const auto& w : save.WeaponList)
        if (w && w->slotId == slot.instanceId) here.push_back(w.get());
    if (here.size() > 1) return "!!";
    if (here.size() == 1) {
        // The level comes from the balancing document; a type it does not know falls back to the
        // type number plus one, so an unknown type 4 prints as "5", or "c5" while its crate is
        // closed.
        const auto* type = document.GetWeaponDataByTypeId(here[0]->typeId);
        const int level = type ? type->level : here[0]->typeId + 1;
        return (here[0]->isCrateOpened ? "" : "c") + std::to_string(level);
    }
    // Reached only for a slot with nothing on it, so a ballista standing on a locked slot still
    // shows its level. A slot of level 5 prints "#5" for a player of level 4 and "." once the
    // player reaches level 5.
    if (slot.level > save.playerData.playerLevel) return "#" + std::to_string(slot.level);
    return ".";
}

// Each cell is right-aligned in five characters, which keeps columns in line as long as the text
// from Cell is no longer than that.
void DrawRows(std::ostream& out, const std::vector<std::vector<const core::data::SlotData*>>& rows,
              const PersistentData& save, const core::data::StaticData& document) {
    for (const auto& row : rows) {
        out << "    |";
        for (const auto* slot : row) out << fmt::format("{:>5}", Cell(save, document, *slot));
        out << " |\n";
    }
}

// Collects pointers to the slots that are built, orders them by position and hands them to
// DrawRows, first the wall as one row and then the merge grid. The pointers lead into the
// document's own lists, which must stay unchanged while the drawing runs.
void DrawField(std::ostream& out, const PersistentData& save, const core::data::StaticData& document) {
    std::vector<const core::data::SlotData*> wall, merge;
    // The built slots are the first ones of each list, so the count serves as the bound of the
    // index; true asks for the platform slots, false for the merge slots.
    for (int i = 0; i < SaveRules::BuiltSlotCount(document, true); ++i)
        wall.push_back(&document.platformSlots[size_t(i)]);
    for (int i = 0; i < SaveRules::BuiltSlotCount(document, false); ++i)
        merge.push_back(&document.mergeSlots[size_t(i)]);
    auto byX = [](const core::data::SlotData* a, const core::data::SlotData* b) { return a->posX < b->posX; };
    std::sort(wall.begin(), wall.end(), byX);
    out << "The wall (platform slots, left to right), then the merge grid (rows from the wall back);\n"
           "a number is a ballista's level, c3 an unopened crate of level 3, . an empty slot, #5 a slot\n"
           "locked until player level 5, !! a slot holding more than one entry:\n";
    DrawRows(out, {wall}, save, document);
    out << "    " << std::string(5 * wall.size() + 2, '-') << "\n";
    // The map groups merge slots into rows and, through std::greater, yields the row with the
    // largest posY first. The key is a float compared exactly, so slots share a row only when
    // their posY values are equal to the last bit.
    std::map<float, std::vector<const core::data::SlotData*>, std::greater<float>> rows;
    for (const auto* slot : merge) rows[slot->posY].push_back(slot);
    std::vector<std::vector<const core::data::SlotData*>> grid;
    for (auto& [z, row] : rows) {
        std::sort(row.begin(), row.end(), byX);
        grid.push_back(row);
    }
    DrawRows(out, grid, save, document);
    // DrawRows looks only at built slots, so a ballista on any other slot id would be absent from
    // the picture; it is listed in words instead.
    for (const auto& w : save.WeaponList)
        if (w && !SaveRules::BuiltSlot(document, w->slotId))
            out << fmt::format("    and a ballista of type {} on slot {}, which the battlefield does not have\n",
                               w->typeId, w->slotId);
}

// Joins the document's tiers to the save's entries by tier name. The document decides which
// categories and tiers exist and in what order they appear; the save supplies only state and
// progress.
void ShowAchievements(std::ostream& out, const PersistentData& save, const core::data::StaticData& document) {
    // The map holds pointers to entries the save owns. With two entries of the same name, emplace
    // keeps the first and ignores the later one.
    std::map<std::string, const core::data::v2::AchievementPersistentData*> saved;
    for (const auto& a : save.AchievementPersistentList)
        if (a) saved.emplace(a->name, a.get());
    // Kept as a vector searched for duplicates rather than a set, so categories print in the order
    // the document first mentions them.
    std::vector<std::string> categories;
    for (const auto& tier : document.achievements)
        if (std::find(categories.begin(), categories.end(), tier.categoryName) == categories.end())
            categories.push_back(tier.categoryName);
    out << "Achievements (the tier in progress of each category; progress of what it needs):\n";
    for (const auto& category : categories) {
        int tiers = 0, claimed = 0;
        // The tier in progress is the first one in document order that is not claimed, and
        // counting goes on after it. With tiers claimed, active, claimed the line reads "2 of 3
        // claimed" and shows the second tier. It stays null when the whole category is claimed,
        // and the line then ends after the count.
        const core::data::AchievementStaticData* current = nullptr;
        for (const auto& tier : document.achievements) {
            if (tier.categoryName != category) continue;
            ++tiers;
            auto found = saved.find(tier.name);
            const bool done = found != saved.end() && found->second->state == core::data::AchievementState::Claimed;
            if (done) ++claimed;
            else if (!current) current = &tier;
        }
        std::string line = fmt::format("    {:<16} {} of {} claimed", category, claimed, tiers);
        if (current) {
            auto found = saved.find(current->name);
            // A tier without an entry in the save is shown as progress 0 in state 0, "hidden".
            const int progress = found == saved.end() ? 0 : found->second->currentProgress;
            const int state = found == saved.end() ? 0 : int(found->second->state);
            line += fmt::format("; {} {}/{} {}", current->name, progress, current->maxProgress,
                                state >= 0 && state <= 3 ? AchievementStateNames[state] : "(no such state)");
        }
        out << line << "\n";
    }
    for (const auto& [name, entry] : saved) {
        // Looks for saved names that no tier has, which the loop over categories cannot reach. The
        // lambda captures name through an initializer because a structured binding cannot be
        // captured directly before C++20.
        const bool known = std::any_of(document.achievements.begin(), document.achievements.end(),
                                       [&name = name](const auto& tier) { return tier.name == name; });
        if (!known) out << fmt::format("    {} {} (not in the balancing document)\n", name, entry->currentProgress);
    }
}

} // namespace

// Loads the save, prints its fields section by section, then the battlefield, the purchases, the
// achievements and any broken rules. The result is 2 when the file is missing or unreadable and 1
// when it does not load; a save that loads gives 0 even if it breaks rules, since judging it is
// left to Check.
int Show(const core::data::StaticData& document, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    bool missing = false;
    auto loaded = LoadSave(file, error, &missing);
    if (!loaded) {
        err << error << "\n";
        return missing ? 2 : 1;
    }
    // These references lead into the loaded save, so loaded has to live until the last line is
    // printed.
    const PersistentData& save = loaded->data;
    const auto& run = save.playerData;
    const auto& life = save.persistentPlayerData;
    const auto& times = save.timestampData;
    const auto& stats = save.analyticsData;

    out << file.string() << " (times in local time, " << ZoneName() << ")\n";
    // The short form is for reading and the raw number beside it for comparing, since the short
    // form may hide digits.
    out << fmt::format("  Gold          {} ({})\n", NumericalFormatter::Format(run.playerGold), run.playerGold);
    out << fmt::format("  Crystals      {}, bonus spins {}\n",
                       NumericalFormatter::Format(save.inventoryData.playerCrystal), save.inventoryData.bonusSpinCount);
    out << fmt::format("  Wave          {}, enemy {} of {} (the last is the boss)\n", save.enemyData.enemyLevel,
                       save.enemyData.enemySubLevel, document.enemyData.packCount);
    out << fmt::format("  Player        level {}, {} experience\n", run.playerLevel, run.playerXp);
    out << fmt::format("  Castle        {} of {}\n", run.castleHealth, document.playerData.baseCastleHealth);
    out << fmt::format("  Merge level   {} this run, {} ever; best wave ever {}\n", run.maxMergeLevel,
                       life.lifetimeMaxWeaponLevel, life.lifetimeMaxWave);
    out << fmt::format("  Prestige      {} done, damage x{}\n", life.prestigeCount, run.weaponsDamageMultiplier);
    // The saved index counts from zero, so one is added: index 0 prints as "#1".
    out << fmt::format("  Speed boost   {} left, the next one is #{}\n", Duration(run.speedBoostDuration),
                       run.speedBoostConsecutiveIndex + 1);
    out << "  Tutorial      " << TutorialText(life.tutorialState) << "\n";
    out << fmt::format("  Flags         rated {}, prestige tutorial shown {}, castle damage tutorial shown {}\n",
                       life.gameRated ? "yes" : "no", life.prestigeTutorialShown ? "yes" : "no",
                       life.damageTakenTutorialShown ? "yes" : "no");
    out << fmt::format("  Versions      made by {}, last run by {}\n", VersionText(life.installVersion),
                       VersionText(life.lastOpenedVersion));
    out << fmt::format("  Last active   {}\n", Moment(run.lastActiveTime));
    out << fmt::format("  Played        {} in all since {}; {} this run since {}\n",
                       Duration(stats.lifetimeActiveDuration), Moment(stats.firstLifetimePlayTime),
                       Duration(stats.currentPrestigeActiveDuration), Moment(stats.firstCurrentPrestigePlayTime));
    out << fmt::format("  Daily login   streak since {}, last counted day {}\n", Moment(times.firstDailyLoginTime),
                       Moment(times.lastDailyLoginTime));
    out << fmt::format("  Daily gifts   free spin from {}, crystal gift last on {}\n", Moment(times.spinResetTime),
                       Moment(save.dailyGiftData.lastHardCurrencyRewardTime));
    out << fmt::format("  Free ballista the store's offer is replaced by gold until {}\n",
                       Moment(times.buyWeaponWithAdTime));
    out << "\n";
    DrawField(out, save, document);

    std::string bought;
    // Null entries and types with a count of zero are left out; if nothing remains, the line says
    // "none". An unknown type gets its level from the type number plus one, as in Cell.
    for (const auto& entry : save.WeaponStoreList)
        if (entry && entry->boughtCount > 0) {
            const auto* type = document.GetWeaponDataByTypeId(entry->typeId);
            bought += fmt::format("{}level {} x{}", bought.empty() ? "" : ", ", type ? type->level : entry->typeId + 1,
                                  entry->boughtCount);
        }
    out << "\nBallistas bought: " << (bought.empty() ? "none" : bought) << "\n";
    ShowAchievements(out, save, document);

    // Lists the values the reader changed first and then the rules broken, in the same order as
    // Check, and prints no heading when both lists are empty.
    const auto broken = SaveRules::BrokenRules(save, document);
    if (!broken.empty() || !loaded->changed.empty()) {
        out << "\nBroken rules (see `check`):\n";
        for (const auto& line : loaded->changed) out << "    " << line << "\n";
        for (const auto& line : broken) out << "    " << line << "\n";
    }
    return 0;
}

// ---- diff -------------------------------------------------------------------------------------

namespace {

// The member that names an entry of a list, so that an entry added in the middle does not make every
// later one look changed.
const char* ListKey(const std::string& path) {
    if (path == "WeaponList") return "slotId";
    if (path == "WeaponStoreList") return "typeId";
    if (path == "AchievementPersistentList") return "name";
    return nullptr;
}

// The key arrives as JSON. A string is taken out bare, because dump would put quotes around it;
// numbers are dumped, so slot 3 reads "slot 3".
std::string EntryLabel(const std::string& key, const Json& value) {
    if (key == "slotId") return "slot " + value.dump();
    if (key == "typeId") return "type " + value.dump();
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Declared ahead because the two functions call each other: DiffValues hands lists to DiffLists,
// which hands each pair of entries back.
void DiffValues(const Json& a, const Json& b, const std::string& path, std::vector<std::string>& lines);

// Pairs entries by their naming member where that is possible and by index where it is not. Paired
// by member, a list whose entries merely change order adds no lines, while a ballista moved from
// slot 2 to slot 5 shows as one entry removed and one added.
void DiffLists(const Json& a, const Json& b, const std::string& path, std::vector<std::string>& lines) {
    const char* key = ListKey(path);
    // Pairing by member needs every entry to be an object that has the member, with no value used
    // twice; otherwise the maps below would lose entries. Two ballistas on slot 3 are enough to
    // send the list down the path by index.
    auto unique = [&](const Json& list) {
        std::set<std::string> seen;
        for (const auto& entry : list)
            if (!entry.is_object() || !entry.contains(key) || !seen.insert(entry[key].dump()).second) return false;
        return true;
    };
    // The test for a null key has to come first, because unique uses the key without checking it.
    if (!key || !unique(a) || !unique(b)) {
        // Entries up to the shorter length are compared in pairs and the rest are reported whole.
        // With 3 entries before and 5 after, 0 to 2 are compared, and 3 and 4 appear as additions.
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) DiffValues(a[i], b[i], path + "[" + std::to_string(i) + "]", lines);
        for (size_t i = common; i < a.size(); ++i)
            lines.push_back(fmt::format("- {}[{}]: {}", path, i, ValueText(a[i])));
        for (size_t i = common; i < b.size(); ++i)
            lines.push_back(fmt::format("+ {}[{}]: {}", path, i, ValueText(b[i])));
        return;
    }
    // Points into a, which is not changed here. The dumped text of the key serves as id, so the
    // number 1 and the string "1" stay apart.
    std::map<std::string, const Json*> before;
    for (const auto& entry : a) before[entry[key].dump()] = &entry;
    std::set<std::string> after;
    for (const auto& entry : b) {
        const std::string id = entry[key].dump();
        after.insert(id);
        const std::string label = path + "[" + EntryLabel(key, entry[key]) + "]";
        auto found = before.find(id);
        if (found == before.end()) lines.push_back("+ " + label + ": " + ValueText(entry));
        else DiffValues(*found->second, entry, label, lines);
    }
    // Removals are found last, once after holds every id of b; changed and added entries come
    // before them in the order of b.
    for (const auto& entry : a)
        if (!after.count(entry[key].dump()))
            lines.push_back("- " + path + "[" + EntryLabel(key, entry[key]) + "]: " + ValueText(entry));
}

// Walks both trees together and adds one line for each difference, with the path that leads to it.
// Lines begin with "- " for what only a has, "+ " for what only b has, and show "old -> new" for a
// changed value.
void DiffValues(const Json& a, const Json& b, const std::string& path, std::vector<std::string>& lines) {
    // Equal subtrees end here, which also keeps unchanged members from producing lines.
    if (a == b) return;
    // A saved moment is an object too, but it is kept out of the member walk so that it prints as
    // one change between two local times instead of two raw counts.
    if (a.is_object() && b.is_object() && !IsMoment(a)) {
        for (auto& [key, value] : a.items()) {
            const std::string member = path.empty() ? key : path + "." + key;
            if (b.contains(key)) DiffValues(value, b[key], member, lines);
            else lines.push_back("- " + member + ": " + ValueText(value));
        }
        for (auto& [key, value] : b.items())
            if (!a.contains(key))
                lines.push_back("+ " + (path.empty() ? key : path + "." + key) + ": " + ValueText(value));
        return;
    }
    if (a.is_array() && b.is_array()) return DiffLists(a, b, path, lines);
    // What arrives here is a plain value, a moment, or a pair of different kinds, such as null
    // against a number.
    std::string line = path + ": " + ValueText(a) + " -> " + ValueText(b);
    if (path == "playerData.playerGold" && a.is_number() && b.is_number())
        line += " (" + NumericalFormatter::Format(a.get<double>()) + " -> " +
                NumericalFormatter::Format(b.get<double>()) + ")";
    lines.push_back(line);
}

} // namespace

// Loads both saves and compares the records as the game writes them, so layout and members the
// game does not read make no difference. The result is 0 for no differences, 1 for some and 2 when
// either save cannot be loaded, for whatever reason.
int Diff(const fs::path& a, const fs::path& b, std::ostream& out, std::ostream& err) {
    std::string error;
    bool missing = false;
    auto first = LoadSave(a, error, &missing);
    if (!first) {
        err << error << "\n";
        return 2;
    }
    auto second = LoadSave(b, error, &missing);
    if (!second) {
        err << error << "\n";
        return 2;
    }
    std::vector<std::string> lines;
    DiffValues(core::data::WriteJson(first->data), core::data::WriteJson(second->data), "", lines);
    for (const auto& line : lines) out << line << "\n";
    return lines.empty() ? 0 : 1;
}

} // namespace orrivex::tools::save
