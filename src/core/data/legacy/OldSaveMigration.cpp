#include "core/data/legacy/OldSaveMigration.h"

#include "core/data/RecordJson.h"
#include "core/data/legacy/OldRecordReader.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/nrbf/Reader.h"

#include <fmt/format.h>

#include <array>
#include <exception>
#include <memory>
#include <unordered_set>

namespace orrivex::core::data::legacy {
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using engine::Log;
using v2::PersistentData;

namespace {
// The old release had no castle health; a migrated castle starts half repaired.
constexpr int MigratedCastleHealth = 6;

// The members of the old records that differ from the current ones. The rest of the current
// members keep the fresh save's values, and the migration sets the new ones explicitly.
constexpr auto OldAnalyticsFields() {
    using v2::AnalyticsData;
    return std::tuple{
        Field("currentPrestigeActiveDuration", &AnalyticsData::currentPrestigeActiveDuration),
        Field("firstCurrentPrestigePlayTime", &AnalyticsData::firstCurrentPrestigePlayTime),
        Field("firstLifetimePlayTime", &AnalyticsData::firstLifetimePlayTime),
        Field("lifetimeActiveDuration", &AnalyticsData::lifetimeActiveDuration),
    };
}

constexpr auto OldPlayerFields() {
    using v2::PrestigeInstancePlayerData;
    return std::tuple{
        Field("lastActiveTime", &PrestigeInstancePlayerData::lastActiveTime),
        Field("maxMergeLevel", &PrestigeInstancePlayerData::maxMergeLevel),
        Field("playerGold", &PrestigeInstancePlayerData::playerGold),
        Field("playerLevel", &PrestigeInstancePlayerData::playerLevel),
        Field("playerXp", &PrestigeInstancePlayerData::playerXp),
        Field("speedBoostDuration", &PrestigeInstancePlayerData::speedBoostDuration),
        Field("weaponsDamageMultiplier", &PrestigeInstancePlayerData::weaponsDamageMultiplier),
    };
}

constexpr std::array<std::string_view, 12> RootMembers = {
    "analyticsData", "enemyData",     "inventoryData", "notificationData", "persistentPlayerData", "playerData",
    "timestampData", "PlatformSlots", "MergeSlots",    "WeaponsDict",      "WeaponsStoreDict",     "SlotsDict"};

bool LooksLikeOldSave(const nrbf::ClassObject& root) {
    for (std::string_view name : RootMembers)
        if (OldRecordReader::Member(root, name)) return true;
    return false;
}

// A nested record of the old save read over `record`; a record the old save lacks keeps the values
// `record` has (in the old release it would have stopped the game).
template <class Record, class Fields>
void ReadNested(OldRecordReader& in, const nrbf::ClassObject& root, std::string_view name, Record& record,
                const Fields& fields) {
    const nrbf::ClassObject* old = in.RecordMember(root, name);
    if (!old) {
        if (!in.Failed()) in.Warn(fmt::format("{} is missing; it keeps the values of a new save", name));
        return;
    }
    in.Enter(name);
    in.ReadFields(*old, record, fields);
    in.Leave();
}

// One new record per dictionary value, in the stream's order. A null value (which the old release
// could not have used either) is left out.
template <class Record>
std::vector<std::shared_ptr<Record>> ReadDictionaryValues(OldRecordReader& in, const nrbf::ClassObject& root,
                                                          std::string_view name) {
    std::vector<std::shared_ptr<Record>> list;
    const std::vector<nrbf::Value> values = in.DictionaryValues(root, name);
    in.Enter(name);
    for (size_t i = 0; i < values.size() && !in.Failed(); ++i) {
        in.EnterIndex(i);
        if (std::holds_alternative<nrbf::Null>(values[i])) {
            in.Warn(fmt::format("{} is null; it is left out", in.Path()));
        } else if (const nrbf::ClassObject* old = in.Document().GetClass(values[i])) {
            auto record = std::make_shared<Record>();
            in.ReadRecord(*old, *record);
            list.push_back(std::move(record));
        } else {
            in.Fail("an object", values[i]);
        }
        in.Leave();
    }
    in.Leave();
    return list;
}

// The old dictionaries could list one record under two keys (the stream then shares it). The current
// lists allow one ballista per slot and one purchase count per type, so a later entry that repeats a
// slot or a type is left out: two ballistas on one slot would stand inside each other.
template <class Record, class Key>
void DropRepeats(std::vector<std::shared_ptr<Record>>& list, Key key, std::string_view what, std::string_view listName,
                 OldRecordReader& in) {
    std::vector<std::shared_ptr<Record>> kept;
    std::unordered_set<int> seen; // a hostile file may list a million entries
    for (auto& record : list) {
        if (!seen.insert(key(*record)).second) {
            in.Warn(fmt::format("{} lists a second entry for {} {}; it is left out", listName, what, key(*record)));
            continue;
        }
        kept.push_back(std::move(record));
    }
    list = std::move(kept);
}

OldSaveMigration::Outcome MigrateDocument(const nrbf::Document& document, const PersistentData& fresh,
                                          const std::string& documentName) {
    OldSaveMigration::Outcome outcome;
    OldRecordReader in(document);
    const nrbf::ClassObject* root = document.GetClass(document.Root());
    if (!root || !LooksLikeOldSave(*root)) {
        outcome.error = fmt::format("{}: the stream does not hold a saved game (its root is {})", documentName,
                                    in.Describe(document.Root()));
        return outcome;
    }

    PersistentData save = fresh;

    v2::AnalyticsData analytics = fresh.analyticsData;
    ReadNested(in, *root, "analyticsData", analytics, OldAnalyticsFields());
    analytics.watchedRewardedAdCount = 0;
    save.analyticsData = analytics;

    ReadNested(in, *root, "enemyData", save.enemyData, v2::EnemyInstance::JsonFields());
    ReadNested(in, *root, "inventoryData", save.inventoryData, v2::InventoryData::JsonFields());
    ReadNested(in, *root, "notificationData", save.notificationData, v2::NotificationData::JsonFields());
    ReadNested(in, *root, "persistentPlayerData", save.persistentPlayerData, v2::PersistentPlayerData::JsonFields());

    v2::PrestigeInstancePlayerData run = fresh.playerData;
    ReadNested(in, *root, "playerData", run, OldPlayerFields());
    run.castleHealth = MigratedCastleHealth;
    run.speedBoostConsecutiveIndex = 0;
    save.playerData = run;

    ReadNested(in, *root, "timestampData", save.timestampData, v2::TimestampData::JsonFields());

    // The old ballista ids are dropped: the current list is identified by slot.
    save.WeaponList = ReadDictionaryValues<v2::WeaponInstance>(in, *root, "WeaponsDict");
    save.WeaponStoreList = ReadDictionaryValues<v2::WeaponStoreInstance>(in, *root, "WeaponsStoreDict");
    // The old slot lists and SlotsDict are not needed: the balancing document now owns the slots.

    DropRepeats(
        save.WeaponList, [](const v2::WeaponInstance& w) { return w.slotId; }, "slot", "WeaponsDict", in);
    DropRepeats(
        save.WeaponStoreList, [](const v2::WeaponStoreInstance& w) { return w.typeId; }, "ballista type",
        "WeaponsStoreDict", in);
    for (const std::string& warning : in.Warnings()) outcome.warnings.push_back(documentName + ": " + warning);
    if (in.MoreWarnings() > 0)
        outcome.warnings.push_back(fmt::format("{}: {} more warnings like these", documentName, in.MoreWarnings()));
    if (in.Failed()) {
        outcome.error = documentName + ": " + in.Error();
        return outcome;
    }
    outcome.data = std::move(save);
    return outcome;
}
} // namespace

OldSaveMigration::Outcome OldSaveMigration::Migrate(std::string_view bytes, const PersistentData& fresh,
                                                    const std::string& documentName) {
    try {
        auto document = nrbf::Reader::Read(bytes);
        if (!document) {
            Outcome outcome;
            outcome.error = fmt::format("{}: not a readable old save ({})", documentName, document.Error());
            return outcome;
        }
        return MigrateDocument(*document, fresh, documentName);
    } catch (const std::exception& e) {
        Outcome outcome;
        outcome.error = fmt::format("{}: the old save cannot be converted ({})", documentName, e.what());
        return outcome;
    }
}

std::optional<PersistentData> OldSaveMigration::FromFile(const fs::path& oldSave, const PersistentData& fresh) {
    std::error_code ec;
    const auto size = fs::file_size(oldSave, ec);
    if (ec) {
        Log::Warning("{}: cannot be read ({})", oldSave.string(), ec.message());
        return std::nullopt;
    }
    if (size > MaxFileBytes) {
        Log::Warning("{}: {} bytes is far more than an old save holds; it is not read", oldSave.string(), size);
        return std::nullopt;
    }
    std::string why;
    const auto bytes = engine::FileSystem::ReadText(oldSave, &why, MaxFileBytes);
    if (!bytes) {
        Log::Warning("{}: cannot be read ({})", oldSave.string(), why);
        return std::nullopt;
    }
    Outcome outcome = Migrate(*bytes, fresh, oldSave.string());
    for (const std::string& warning : outcome.warnings) Log::Warning(warning);
    if (!outcome.data) {
        Log::Warning(outcome.error);
        return std::nullopt;
    }
    Log::Info("Migrated the old save {}: {} ballistas and crates, {} purchase counts", oldSave.string(),
              outcome.data->WeaponList.size(), outcome.data->WeaponStoreList.size());
    return std::move(outcome.data);
}

} // namespace orrivex::core::data::legacy
