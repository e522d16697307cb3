/*
 * Carries out `check`, `convert` and `set`, and holds the loading, comparing and text helpers that
 * `show` and `diff` use as well. LoadSave is the way in for a current save: it runs the text
 * through the game's reader, parses the same text again as plain JSON, and records where the two
 * disagree. Check reports those disagreements along with the broken rules, while Convert starts
 * from an old save and goes through the migration instead. Set edits the JSON form of the loaded
 * record, passes it through the reader again and writes it only if that raises no new objection.
 */
#include "tools/save/SaveTool.h"

#include "core/data/PersistentDataFile.h"
#include "core/data/RecordJson.h"
#include "core/data/TutorialState.h"
#include "core/data/StaticDataLoader.h"
#include "core/data/legacy/OldSaveMigration.h"
#include "core/rules/SaveRules.h"
#include "engine/AppInfo.h"
#include "engine/DateTime.h"
#include "engine/FileSystem.h"
#include "engine/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>

namespace orrivex::tools::save {

using core::SaveRules;
namespace fs = std::filesystem;
using core::data::Json;
using core::data::v2::PersistentData;
using core::data::v2::PersistentDataFile;

namespace {

// The stand-by values for members a save lacks, dated at the moment of the call. LoadSave gives
// them to the reader and Convert to the migration.
PersistentData FreshSave() {
    engine::WallClock clock;
    return PersistentData::NewSave(clock.Now());
}

std::string Compact(const Json& value) { return core::data::DumpJson(value, -1); }

// Both arguments must be numbers. Two integers are compared exactly, because a double cannot tell
// large neighbouring integers apart, such as the counts of saved moments. Anything else may differ
// by one millionth of the larger value: 1000.0005 against 1000.0 passes, being 0.0005 apart where
// 0.001 is allowed.
bool SameNumber(const Json& a, const Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) return a.get<int64_t>() == b.get<int64_t>();
    const double x = a.get<double>(), y = b.get<double>();
    if (x == y) return true;
    // Floats are written through their shortest text: a value with more digits than a float holds
    // comes back shortened, which is no change a tester needs to hear about.
    return std::abs(x - y) <= 1e-6 * std::max(std::abs(x), std::abs(y));
}

} // namespace

std::string LocalTimeText(int64_t fileTimeUtc) {
    std::string text = engine::DateTime::FromFileTime(fileTimeUtc).ToIsoString();
    std::replace(text.begin(), text.end(), 'T', ' ');
    return text;
}

const char* TutorialStepName(int step) {
    // The position in the table is the saved number of the step, so a new name has to go where
    // TutorialState puts its value. ParseValue relies on there being a name for every number up to
    // Finished.
    static constexpr const char* Names[] = {
        "Welcome1",          "Welcome2",       "PurchaseWeapon1",      "PurchaseWeapon2", "MergeWeapons1",
        "MergeWeapons2",     "Placement1",     "Placement2",           "CrateSpawn",      "StoreButton",
        "PurchaseFromStore", "TapExplanation", "MainTutorialFinished", "DamageTaken",     "Prestige1",
        "Prestige2",         "Finished"};
    return step >= 0 && step < int(std::size(Names)) ? Names[step] : nullptr;
}

// Judged by shape alone: an object with the single member "value". ValueText also requires an
// integer there before it prints a time.
bool IsMoment(const Json& value) { return value.is_object() && value.size() == 1 && value.contains("value"); }

std::string ValueText(const Json& value) {
    if (IsMoment(value) && value["value"].is_number_integer()) return LocalTimeText(value["value"].get<int64_t>());
    return core::data::DumpJson(value, -1);
}

// Each of the lower two parts takes three decimal digits, so 2000015 gives "2.0.15". Zero and
// negative numbers are printed as they are.
std::string VersionText(int number) {
    if (number <= 0) return std::to_string(number);
    return fmt::format("{}.{}.{}", number / 1000000, number / 1000 % 1000, number % 1000);
}

// Goes through the file's JSON and looks each part up in what the reader made of it, building
// paths such as "WeaponList[0].typeId". As only the file's members are visited, one that is absent
// from the file and filled in by the reader is not reported.
void CompareWithReader(const Json& raw, const Json& read, const std::string& path, std::vector<std::string>& notes,
                       std::vector<std::string>& changed) {
    auto name = [&](const std::string& member) { return path.empty() ? member : path + "." + member; };
    if (raw.is_object() && read.is_object()) {
        for (auto& [key, value] : raw.items()) {
            auto found = read.find(key);
            if (found == read.end()) {
                notes.push_back(name(key) + " is not a member the game reads; it is dropped at the next save");
                continue;
            }
            // Handled before the descent so that the message says the value was null and names
            // what replaced it.
            if (value.is_null() && !found->is_null()) {
                changed.push_back(name(key) + " is null in the file; the game reads " + Compact(*found));
                continue;
            }
            CompareWithReader(value, *found, name(key), notes, changed);
        }
        return;
    }
    // Lists of different length are not paired entry by entry, since the indexes might not
    // correspond; they drop to the comparison below and give one line with both lists.
    if (raw.is_array() && read.is_array() && raw.size() == read.size()) {
        for (size_t i = 0; i < raw.size(); ++i)
            CompareWithReader(raw[i], read[i], path + "[" + std::to_string(i) + "]", notes, changed);
        return;
    }
    // Numbers get the tolerance of SameNumber; all other kinds, and pairs of different kinds, must
    // be equal as JSON.
    const bool same = raw.is_number() && read.is_number() ? SameNumber(raw, read) : raw == read;
    if (!same) changed.push_back(path + " is " + Compact(raw) + " in the file; the game reads " + Compact(read));
}

// Sets missing when the path is no regular file or cannot be read, and leaves it false when the
// content is refused. Callers use that to choose between exit codes 2 and 1.
std::optional<LoadedSave> LoadSave(const fs::path& file, std::string& error, bool* missing) {
    std::error_code ec;
    if (missing) *missing = false;
    if (!fs::is_regular_file(file, ec)) {
        if (missing) *missing = true;
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    std::string why;
    auto text = engine::FileSystem::ReadText(file, &why);
    if (!text) {
        if (missing) *missing = true;
        error = file.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    // On failure the reader has put its reason in error, so nothing is added here.
    auto read = PersistentDataFile::FromText(*text, file.string(), FreshSave(), error);
    if (!read) return std::nullopt;
    // Json::parse throws on malformed text, so it runs only after the reader has accepted the same
    // text. The second parse is needed because the record no longer shows which members the reader
    // passed over.
    LoadedSave save{std::move(*read), Json::parse(*text), {}, {}};
    CompareWithReader(save.raw, core::data::WriteJson(save.data), "", save.notes, save.changed);
    return save;
}

// The returned text is an error message, not the document, which goes to out.
std::optional<std::string> LoadDocument(const fs::path& file, core::data::StaticData& out) {
    // A file named by the caller is used or fails by itself; the asset folders are not tried after
    // it.
    if (!file.empty()) return core::data::StaticDataLoader::LoadFile(file, out);
#ifdef BRACKENLY_SOURCE_ASSETS_DIR
    const fs::path sourceAssets = BRACKENLY_SOURCE_ASSETS_DIR;
#else
    const fs::path sourceAssets;
#endif
    std::error_code ec;
    // The first folder that has a data.json decides. If that one does not load, its error is
    // returned and later folders are not tried.
    for (const auto& folder : engine::AssetFolderCandidates(sourceAssets))
        if (fs::is_regular_file(folder / "data.json", ec))
            return core::data::StaticDataLoader::LoadFile(folder / "data.json", out);
    return std::string("cannot find the game's balancing document (data.json); give it with --data FILE or set "
                       "BRACKENLY_ASSETS_DIR");
}

// A save that does not load is a finding and goes to out with exit code 1, while a missing file is
// a complaint and goes to err with 2. Notes about members the game does not read go to err and do
// not affect the exit code.
int Check(const core::data::StaticData& document, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    bool missing = false;
    auto save = LoadSave(file, error, &missing);
    if (!save) {
        (missing ? err : out) << error << "\n";
        return missing ? 2 : 1;
    }
    for (const auto& note : save->notes) err << "note: " << note << "\n";
    // Copied so that the rules can be added behind it; either kind of line makes the result 1.
    auto broken = save->changed;
    for (auto& rule : SaveRules::BrokenRules(save->data, document)) broken.push_back(std::move(rule));
    for (const auto& line : broken) out << line << "\n";
    return broken.empty() ? 0 : 1;
}

int Convert(const core::data::StaticData& document, const fs::path& oldSave, const fs::path& output, std::ostream& out,
            std::ostream& err) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing.
    const auto size = fs::file_size(oldSave, ec);
    if (ec) {
        err << oldSave.string() << ": no such file\n";
        return 2;
    }
    // Tested before the file is read, so that a huge file picked by mistake is not loaded into
    // memory.
    if (size > core::data::legacy::OldSaveMigration::MaxFileBytes) {
        err << oldSave.string() << ": " << size << " bytes is far more than an old save holds; not read\n";
        return 1;
    }
    std::string why;
    auto bytes = engine::FileSystem::ReadText(oldSave, &why);
    if (!bytes) {
        err << oldSave.string() << ": cannot be read (" << why << ")\n";
        return 2;
    }
    auto outcome = core::data::legacy::OldSaveMigration::Migrate(*bytes, FreshSave(), oldSave.string());
    // Warnings are printed before the outcome is tested, so they are seen even when the migration
    // fails.
    for (const auto& warning : outcome.warnings) err << "warning: " << warning << "\n";
    if (!outcome.data) {
        err << outcome.error << "\n";
        return 1;
    }
    // Broken rules are only noted here: the migrated save is still written and the exit code stays
    // 0.
    for (const auto& rule : SaveRules::BrokenRules(*outcome.data, document))
        err << "note: the migrated save breaks a rule: " << rule << "\n";
    // Without an output path the save itself goes to out, which is why notes and warnings go to
    // err: out can be redirected to a file and holds nothing but the save.
    if (output.empty()) {
        out << PersistentDataFile::ToText(*outcome.data) << "\n";
        return 0;
    }
    if (!PersistentDataFile(output).Write(*outcome.data)) {
        err << output.string() << ": cannot be written\n";
        return 1;
    }
    out << "wrote " << output.string() << "\n";
    return 0;
}

// ---- set --------------------------------------------------------------------------------------

std::string ExpandPath(const std::string& path) {
    static const std::map<std::string, std::string> shortNames = {
        {"gold", "playerData.playerGold"},
        {"crystals", "inventoryData.playerCrystal"},
        {"spins", "inventoryData.bonusSpinCount"},
        {"wave", "enemyData.enemyLevel"},
        {"enemy", "enemyData.enemySubLevel"},
        {"level", "playerData.playerLevel"},
        {"xp", "playerData.playerXp"},
        {"castle", "playerData.castleHealth"},
        {"mergeLevel", "playerData.maxMergeLevel"},
        {"speedBoost", "playerData.speedBoostDuration"},
        {"lastActive", "playerData.lastActiveTime"},
        {"tutorial", "persistentPlayerData.tutorialState"},
        {"prestiges", "persistentPlayerData.prestigeCount"},
    };
    // Only the whole argument is looked up, with case respected, so "gold" is replaced but "Gold"
    // is passed on unchanged.
    auto found = shortNames.find(path);
    return found == shortNames.end() ? path : found->second;
}

namespace {

// "WeaponList[2].typeId" or "WeaponList.2.typeId" -> {"WeaponList", "2", "typeId"}.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '.' || c == '[' || c == ']') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (first != last && *first == '+') ++first;
    auto [stop, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed, so "12abc" is refused, and so is empty text. The finite
    // test is needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || stop != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The new value for `leaf`, read as the kind of value it holds now; nothing with `error` set when
// the text is not of that kind.
std::optional<Json> ParseValue(const Json& leaf, const std::string& path, const std::string& text, std::string& error) {
    // Step names are accepted beside numbers; text that matches no name goes on to the integer
    // branch. TutorialStepName must not return null within this range, because the comparison with
    // a null C string is undefined.
    if (path == "persistentPlayerData.tutorialState") {
        for (int i = 0; i <= int(core::data::TutorialState::Finished); ++i)
            if (text == TutorialStepName(i)) return Json(i);
    }
    if (leaf.is_boolean()) {
        if (text == "true" || text == "yes" || text == "1") return Json(true);
        if (text == "false" || text == "no" || text == "0") return Json(false);
        error = path + " is true or false, not \"" + text + "\"";
        return std::nullopt;
    }
    // Has to come before the general number branch, since is_number is true for integers too.
    // "1e3" is accepted as 1000 and "2.5" is refused. The bound lies just under the largest
    // int64_t, about 9.22e18, so the conversion below stays in range.
    if (leaf.is_number_integer()) {
        auto number = ParseNumber(text);
        if (!number || *number != std::floor(*number) || std::abs(*number) > 9.2e18) {
            error = path + " is a whole number, not \"" + text + "\"";
            return std::nullopt;
        }
        return Json(int64_t(*number));
    }
    if (leaf.is_number()) {
        auto number = ParseNumber(text);
        if (!number) {
            error = path + " is a finite number, not \"" + text + "\"";
            return std::nullopt;
        }
        return Json(*number);
    }
    if (leaf.is_string()) return Json(text);
    // A moment is an object as well, so it must be caught before the JSON branch at the end, which
    // would demand the written form {"value": ...}.
    if (leaf.is_object() && leaf.size() == 1 && leaf.contains("value")) { // a saved moment
        engine::DateTime when;
        if (text == "now") return Json{{"value", engine::WallClock().Now().ToFileTimeUtc()}};
        // Text without a zone is taken as local time and stored as UTC, matching the local times
        // that ValueText prints.
        if (engine::DateTime::TryParseIso(text, engine::DateTimeKind::Local, when))
            return Json{{"value", when.ToFileTimeUtc()}};
        if (auto number = ParseNumber(text); number && *number == std::floor(*number))
            return Json{{"value", int64_t(*number)}};
        error = path + " is a moment: local time as 2027-01-05T10:00:00, \"now\", or its count of 100 ns";
        return std::nullopt;
    }
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception. The type must match the old one, so a list cannot be replaced by a record.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || parsed.type() != leaf.type()) {
        error =
            path + (leaf.is_array() ? " is a list: give it as a JSON array" : " is a record: give it as a JSON object");
        return std::nullopt;
    }
    return parsed;
}

std::string MemberList(const Json& object) {
    std::string names;
    for (auto& [key, value] : object.items()) names += (names.empty() ? "" : ", ") + key;
    return names;
}

} // namespace

// Nothing is written until the new value has passed ParseValue, the reader and the rules, so every
// earlier return leaves the file as it was. A bad path or value gives 2; a refusal by the reader
// or the rules, or a failed write, gives 1.
int Set(const core::data::StaticData& document, const fs::path& file, const std::string& shortPath,
        const std::string& valueText, std::ostream& out, std::ostream& err) {
    std::string error;
    bool missing = false;
    auto save = LoadSave(file, error, &missing);
    if (!save) {
        err << (missing ? error : "cannot change a save that does not load: " + error) << "\n";
        return missing ? 2 : 1;
    }
    const std::string path = ExpandPath(shortPath);
    // The tree is made from the record, not from the file's own JSON. Members the file lacks can
    // therefore be set, and members the game does not read cannot be reached.
    Json tree = core::data::WriteJson(save->data);
    Json* leaf = &tree;
    std::string walked;
    // Moves leaf down the tree one part at a time, while walked collects the same path in one
    // fixed spelling: "WeaponList.2.typeId" becomes "WeaponList[2].typeId".
    for (const std::string& part : SplitPath(path)) {
        if (leaf->is_object()) {
            // Checked first because operator[] on an object that can be changed would add the
            // missing member as null.
            if (!leaf->contains(part)) {
                err << "the saved game has no member \"" << part << "\" in " << (walked.empty() ? "its root" : walked)
                    << " (it has " << MemberList(*leaf) << ")\n";
                return 2;
            }
            leaf = &(*leaf)[part];
            walked += (walked.empty() ? "" : ".") + part;
        } else if (leaf->is_array()) {
            size_t index = 0;
            auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec != std::errc() || stop != part.data() + part.size() || index >= leaf->size()) {
                err << walked << " has " << leaf->size() << " entries; \"" << part << "\" is none of them\n";
                return 2;
            }
            leaf = &(*leaf)[index];
            walked += "[" + part + "]";
        } else {
            err << walked << " is a single value; it has no member \"" << part << "\"\n";
            return 2;
        }
    }
    // With no part walked, leaf still points at the root, and the assignment below would replace
    // the whole save.
    if (walked.empty()) {
        err << "give the member to change, e.g. \"gold\" or \"playerData.playerGold\"\n";
        return 2;
    }
    // Given walked rather than the typed path, so the test for the tutorial member works however
    // the path was spelled.
    auto value = ParseValue(*leaf, walked, valueText, error);
    if (!value) {
        err << error << "\n";
        return 2;
    }
    // Copied before the assignment because the closing message shows the old value beside the new
    // one.
    const Json before = *leaf;
    *leaf = *value;

    // Back through the game's own reader, so the record is exactly what the game would load.
    auto changed = PersistentDataFile::FromText(core::data::DumpJson(tree), file.string(), save->data, error);
    if (!changed) {
        err << "refused: " << error << "\n";
        return 1;
    }
    std::vector<std::string> notes, altered;
    // A value the reader would alter on loading is treated as a refusal, so a tester does not end
    // up with something other than what was typed.
    CompareWithReader(tree, core::data::WriteJson(*changed), "", notes, altered);
    std::vector<std::string> refusals = altered;
    // Rules the save broke beforehand do not block the change; only new ones do, which lets a
    // damaged save be repaired one member at a time. Rules are compared by their text, so one
    // whose wording changes with the new value counts as new.
    const auto brokenBefore = SaveRules::BrokenRules(save->data, document);
    for (const auto& rule : SaveRules::BrokenRules(*changed, document))
        if (std::find(brokenBefore.begin(), brokenBefore.end(), rule) == brokenBefore.end()) refusals.push_back(rule);
    if (!refusals.empty()) {
        for (const auto& line : refusals)
            err << "refused: " << walked << " " << valueText << " would break a rule: " << line << "\n";
        return 1;
    }
    for (const auto& rule : brokenBefore) err << "note: the save already breaks a rule: " << rule << "\n";
    if (!PersistentDataFile(file).Write(*changed)) {
        err << file.string() << ": cannot be written; the file is unchanged\n";
        return 1;
    }
    out << walked << ": " << ValueText(before) << " -> " << ValueText(*leaf) << " (the previous save is kept as "
        << PersistentDataFile(file).BackupFile().string() << ")\n";
    return 0;
}

} // namespace orrivex::tools::save
