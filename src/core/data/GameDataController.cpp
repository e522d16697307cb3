#include "core/data/GameDataController.h"

#include "core/board/Board.h"
#include "core/data/PersistentData.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/StaticDataLoader.h"
#include "core/rules/AchievementList.h"
#include "core/rules/CorePorts.h"
#include "core/rules/OfflineProgress.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/PortLookup.h"
#include "engine/AppInfo.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace orrivex::core {
using data::v2::PersistentData;
using data::v2::PersistentDataFile;

namespace {

std::string VersionText(int number) {
    return fmt::format("{}.{}.{}", number / 1000000, number / 1000 % 1000, number % 1000);
}

// A save last opened by a newer release may hold what this one cannot read, and the first save of
// this release would write over it (and then over its backup). The game plays on from it; the file
// as the newer release wrote it is kept beside it, so going back to that release loses nothing.
void KeepSaveOfNewerRelease(const std::filesystem::path& loadedFrom, int savedBy, int running) {
    if (savedBy <= running) return;
    const std::filesystem::path copy =
        loadedFrom.parent_path() / (loadedFrom.filename().string() + ".from-" + VersionText(savedBy));
    std::string why;
    auto text = engine::FileSystem::ReadText(loadedFrom, &why);
    auto written = text ? engine::FileSystem::WriteAtomic(copy, *text) : engine::WriteResult{};
    if (!text || !written) {
        engine::Log::Error(
            "The saved game was last opened by release {}, newer than this one ({}); keeping a copy as {} "
            "failed ({})",
            VersionText(savedBy), VersionText(running), copy.string(), text ? written.error : why);
        return;
    }
    engine::Log::Warning("The saved game was last opened by release {}, newer than this one ({}); playing on from it, "
                         "its file as that release wrote it is kept as {}",
                         VersionText(savedBy), VersionText(running), copy.string());
}

} // namespace
using data::v2::WeaponInstance;
using data::v2::WeaponStoreInstance;
using engine::Log;

struct GameDataController::Records {
    data::StaticData staticData;
    data::v2::PersistentData persistentData;
    data::SessionData sessionData;
    board::Board board{staticData, persistentData};
    // The saved game's file; it remembers which main file it accepted, so that only that one (or one
    // that reads as a saved game) is ever rotated into the backup.
    std::optional<PersistentDataFile> saveFile;
};

GameDataController::GameDataController() : GameDataController({}, {}) {}

GameDataController::GameDataController(std::filesystem::path file, Hooks h)
    : Economy(*this), records_(std::make_unique<Records>()), hooks(std::move(h)), staticDataFile(std::move(file)),
      staticData(records_->staticData), persistentData(records_->persistentData), sessionData(records_->sessionData) {}

board::Board& GameDataController::Board() { return records_->board; }
const board::Board& GameDataController::Board() const { return records_->board; }

data::TutorialState GameDataController::CurrentTutorialStep() const {
    return persistentData.persistentPlayerData.tutorialState;
}

double GameDataController::PlayerGold() const { return persistentData.playerData.playerGold; }
int GameDataController::PlayerCrystals() const { return persistentData.inventoryData.playerCrystal; }
int GameDataController::PlayerLevel() const { return persistentData.playerData.playerLevel; }
int GameDataController::MaxMergeLevel() const { return persistentData.playerData.maxMergeLevel; }
int GameDataController::CastleHealth() const { return persistentData.playerData.castleHealth; }
int GameDataController::EnemyLevel() const { return persistentData.enemyData.enemyLevel; }
int GameDataController::EnemySubLevel() const { return persistentData.enemyData.enemySubLevel; }
int GameDataController::BonusSpinCount() const { return persistentData.inventoryData.bonusSpinCount; }
float GameDataController::WeaponsDamageMultiplier() const { return persistentData.playerData.weaponsDamageMultiplier; }
int GameDataController::PrestigeCount() const { return persistentData.persistentPlayerData.prestigeCount; }
int GameDataController::PackCount() const { return staticData.enemyData.packCount; }
int GameDataController::OfflineEarningsLimitId() const {
    return persistentData.notificationData.offlineEarningsLimitId;
}
int64_t GameDataController::BuyWeaponWithAdTime() const {
    return persistentData.timestampData.buyWeaponWithAdTime.value;
}
int64_t GameDataController::SpinResetTime() const { return persistentData.timestampData.spinResetTime.value; }

GameDataController::~GameDataController() {
    if (Instance == this) Instance = nullptr;
}

void GameDataController::Awake() {
    Instance = this;
    Economy::Instance = this;
    sessionData = data::SessionData{};

    const std::string version = engine::AppInfo::Instance ? engine::AppInfo::Instance->version : std::string();
    auto number = ParseVersionNumber(version);
    if (!number)
        Log::Error("The version text \"{}\" is not of the form a.b.c; counting it as 0 (the saved game keeps the "
                   "version it has)",
                   version);
    sessionData.currentVersionNumber = number.value_or(0);
    Log::Info("VersionNumber: {}", sessionData.currentVersionNumber);

    SetPreferenceDefaults();
    if (!LoadStaticData()) return;
    LoadPersistentData();
    InitData();
    if (hooks.calculateWeaponDamageMultiplierForPrestige) hooks.calculateWeaponDamageMultiplierForPrestige(*this);
}

void GameDataController::Start() {
    // The platform reports no resume at launch; the battlefield, built at its own start after this
    // one, needs the offline results (crates for the time away, the enemy reset).
    if (startupError_.empty()) AppResume();
}

void GameDataController::OnApplicationPause(bool paused) {
    if (!paused && startupError_.empty()) AppResume();
}

void GameDataController::AppResume() {
    const bool earned = OfflineProgress::CalculateIdleStateChanges(*this);
    if (earned && persistentData.persistentPlayerData.tutorialState > data::TutorialState::TapExplanation) {
        // A second resume before the first screen opened replaces the wait rather than queueing twice.
        StopRoutine(welcomeRoutine_);
        welcomeRoutine_ = StartRoutine(ShowWelcomeScreen());
    }
    util::EventManager::TriggerEvent(util::EventName::GameResume);
}

engine::Routine GameDataController::ShowWelcomeScreen() {
    co_await engine::WaitSeconds{1.0f};
    // Its boosted claims play an advertisement, so the screen waits until one is loaded. A scene
    // without an advertising manager has nothing to wait for.
    for (;;) {
        auto* ads = util::FindPortInScene<AdAvailabilityPort>();
        if (!ads || ads->IsAdAvailable()) break;
        co_await engine::NextFrame();
    }
    if (auto* screens = util::FindPortInScene<CoreScreensPort>()) screens->ShowWelcomeScreen();
}

float GameDataController::CalculateTimeForOfflineEarningLimit() const {
    return OfflineProgress::CalculateTimeForOfflineEarningLimit(*this);
}

std::vector<data::AchievementData> GameDataController::GetAchievementsByCategory(std::string_view category) const {
    return AchievementList::GetAchievementsByCategory(sessionData, category);
}

data::AchievementData* GameDataController::GetAchievementByName(std::string_view name) {
    return AchievementList::GetAchievementByName(sessionData, name);
}

data::AchievementData* GameDataController::GetCurrentAchievementOfCategory(std::string_view category) {
    return AchievementList::GetCurrentAchievementOfCategory(sessionData, category);
}

void GameDataController::SetPreferenceDefaults() {
    auto* prefs = engine::Preferences::Instance;
    if (!prefs) return;
    for (const char* key : {SoundEnabledKey, MusicEnabledKey})
        if (!prefs->HasKey(key)) prefs->SetInt(key, 1);
}

bool GameDataController::LoadStaticData() {
    // Not logged here: the app reports the reason once, on the console and in the log.
    if (auto error = data::StaticDataLoader::LoadFile(staticDataFile, staticData)) {
        startupError_ = *error;
        return false;
    }
    return true;
}

std::string GameDataController::SaveFilePath() const { return engine::AppInfo::Instance->DataPath() + SaveFileName; }

std::string GameDataController::OldSaveFilePath() const {
    return engine::AppInfo::Instance->DataPath() + OldSaveFileName;
}

void GameDataController::LoadPersistentData() {
    const PersistentData fresh = PersistentData::NewSave(engine::WallClock::Instance->Now());
    records_->saveFile.emplace(SaveFilePath());
    PersistentDataFile& file = *records_->saveFile;
    std::error_code ec;

    // Both copies of the saved game were there and neither could be used.
    bool bothBroken = false;
    if (file.Exists()) {
        PersistentDataFile::Source source = PersistentDataFile::Source::Nothing;
        if (auto loaded = file.Load(fresh, &source)) {
            persistentData = std::move(*loaded);
            saveLoaded_ = true;
            KeepSaveOfNewerRelease(source == PersistentDataFile::Source::Backup ? file.BackupFile()
                                                                                : std::filesystem::path(SaveFilePath()),
                                   persistentData.persistentPlayerData.lastOpenedVersion,
                                   sessionData.currentVersionNumber);
        } else {
            bothBroken = true;
        }
    }
    std::string startedFrom = "starting a new game";
    if (!saveLoaded_ && std::filesystem::exists(OldSaveFilePath(), ec)) {
        if (!hooks.migrateOldSave) {
            Log::Error("An old save is at {}, but this build cannot migrate it; starting a new game",
                       OldSaveFilePath());
        } else if (auto migrated = hooks.migrateOldSave(OldSaveFilePath(), fresh)) {
            persistentData = std::move(*migrated);
            saveLoaded_ = true;
            startedFrom = "starting from the old save " + OldSaveFilePath() + ", migrated again";
        } else {
            Log::Error("The old save at {} cannot be migrated; starting a new game", OldSaveFilePath());
        }
    }
    if (!saveLoaded_) {
        persistentData = fresh;
        persistentData.persistentPlayerData.installVersion = sessionData.currentVersionNumber;
        saveLoaded_ = true;
    }
    // The broken copies were each reported as they were moved aside; this says what the player got.
    if (bothBroken) Log::Error("Neither the saved game nor its backup could be used; {}", startedFrom);
    DropWeaponsThatCannotBePlaced();
    ClampSavedValues();
}

// The rules assume these domains (a wave from 1, crystals never below zero, a tutorial step that
// exists); a value outside one would reach arithmetic and tables that do not expect it. Each is set
// to the nearest valid value, and one warning names them all.
void GameDataController::ClampSavedValues() {
    std::vector<std::string> changed;
    auto clamp = [&](const char* name, auto& value, auto low, auto high) {
        using T = std::remove_reference_t<decltype(value)>;
        const T before = value;
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value)) value = T(low);
        }
        value = std::clamp<T>(value, T(low), T(high));
        if (!(value == before)) changed.push_back(fmt::format("{} {} -> {}", name, before, value));
    };
    auto clampEnum = [&](const char* name, data::TutorialState& state, data::TutorialState low,
                         data::TutorialState high) {
        int raw = int(state);
        clamp(name, raw, int(low), int(high));
        state = data::TutorialState(raw);
    };
    constexpr int IntMax = std::numeric_limits<int>::max();
    constexpr float FloatMax = std::numeric_limits<float>::max();
    constexpr double DoubleMax = std::numeric_limits<double>::max();
    auto& analytics = persistentData.analyticsData;
    auto& enemy = persistentData.enemyData;
    auto& inventory = persistentData.inventoryData;
    auto& life = persistentData.persistentPlayerData;
    auto& run = persistentData.playerData;
    const auto& ed = staticData.enemyData;

    clamp("analyticsData.currentPrestigeActiveDuration", analytics.currentPrestigeActiveDuration, 0.0f, FloatMax);
    clamp("analyticsData.lifetimeActiveDuration", analytics.lifetimeActiveDuration, 0.0f, FloatMax);
    clamp("enemyData.enemyLevel", enemy.enemyLevel, 1, IntMax);
    clamp("enemyData.enemySubLevel", enemy.enemySubLevel, 1, std::max(1, ed.packCount));
    clamp("inventoryData.bonusSpinCount", inventory.bonusSpinCount, 0, IntMax);
    clamp("inventoryData.playerCrystal", inventory.playerCrystal, 0, IntMax);
    clamp("persistentPlayerData.lifetimeMaxWave", life.lifetimeMaxWave, 0, IntMax);
    clamp("persistentPlayerData.lifetimeMaxWeaponLevel", life.lifetimeMaxWeaponLevel, 0, IntMax);
    clamp("persistentPlayerData.prestigeCount", life.prestigeCount, 0, IntMax);
    clampEnum("persistentPlayerData.tutorialState", life.tutorialState, data::TutorialState::Welcome1,
              data::TutorialState::Finished);
    clamp("playerData.maxMergeLevel", run.maxMergeLevel, 1, std::max<int>(1, int(staticData.weapons.size())));
    clamp("playerData.playerGold", run.playerGold, 0.0, DoubleMax);
    clamp("playerData.playerLevel", run.playerLevel, 1, IntMax);
    clamp("playerData.playerXp", run.playerXp, 0, IntMax);
    clamp("playerData.speedBoostDuration", run.speedBoostDuration, 0.0f, FloatMax);
    clamp("playerData.speedBoostConsecutiveIndex", run.speedBoostConsecutiveIndex, 0, 3);
    // A blow may leave the castle below zero (it counts as zero); never more than one blow below.
    const int fullCastle = std::max(0, staticData.playerData.baseCastleHealth);
    clamp("playerData.castleHealth", run.castleHealth, -std::max({0, ed.bossDamage, ed.minionDamage}), fullCastle);
    if (!changed.empty())
        Log::Warning("The saved game holds values outside their range; set to the nearest valid value: {}",
                     fmt::format("{}", fmt::join(changed, ", ")));
}

// A ballista whose type or slot the balancing document does not know (an edited save, or a document
// that lost entries) would be looked up out of range by the battlefield; the board drops it.
void GameDataController::DropWeaponsThatCannotBePlaced() { records_->board.DropUnplaceable(); }

void GameDataController::Save() {
    if (!saveLoaded_) {
        Log::Error("Save refused: no saved game has been loaded yet");
        return;
    }
    if (!records_->saveFile) records_->saveFile.emplace(SaveFilePath());
    if (saveInBackground_) records_->saveFile->WriteInBackground(true);
    records_->saveFile->Write(persistentData);
}

void GameDataController::Save(data::SaveMoment) { Save(); }

void GameDataController::SaveInBackground(bool on) {
    saveInBackground_ = on;
    if (records_->saveFile) records_->saveFile->WriteInBackground(on);
}

void GameDataController::FlushSaves() const {
    if (records_->saveFile) records_->saveFile->Flush();
}

void GameDataController::InitData() {
    InitWeaponsStoreList();
    if (hooks.initAchievementLists) hooks.initAchievementLists(*this);
    Log::Info("InitData Checking Upgrade");
    auto& life = persistentData.persistentPlayerData;
    if (life.lastOpenedVersion < sessionData.currentVersionNumber) {
        Log::Info("InitData Check Passed, Execute Upgrade Tasks");
        ExecuteVersionUpgradeTasks();
        // The tasks have run for this version: the next save records that together with what they
        // credited, so a start that saves and is then killed does not credit it all again.
        life.lastOpenedVersion = sessionData.currentVersionNumber;
    }
}

void GameDataController::InitWeaponsStoreList() {
    auto& list = persistentData.WeaponStoreList;
    for (const data::WeaponData& weapon : staticData.weapons) {
        if (GetWeaponStoreInstanceByTypeId(weapon.typeId)) continue;
        auto entry = std::make_shared<WeaponStoreInstance>();
        entry->boughtCount = 0;
        entry->typeId = weapon.typeId;
        list.push_back(std::move(entry));
    }
}

void GameDataController::ExecuteVersionUpgradeTasks() {
    auto& life = persistentData.persistentPlayerData;
    if (life.lastOpenedVersion < AchievementImplVersion) {
        Log::Info("ExecuteVersionUpgradeTasks: RewardRetroAchievements");
        RewardRetroAchievements();
    }
    if (life.lastOpenedVersion < CastleHealthImplVersion && life.tutorialState == data::TutorialState::Prestige2)
        life.tutorialState = data::TutorialState::Finished;
}

void GameDataController::RewardRetroAchievements() {
    if (!hooks.incrementAchievement) {
        Log::Warning("RewardRetroAchievements: no achievement service is connected; nothing credited");
        return;
    }
    const auto& life = persistentData.persistentPlayerData;
    if (life.prestigeCount > 0) hooks.incrementAchievement("Prestige", life.prestigeCount);
    if (life.lifetimeMaxWave > 0) hooks.incrementAchievement("ReachWave", life.lifetimeMaxWave);
    const auto& store = persistentData.WeaponStoreList;
    for (size_t k = 4; k <= 48; k += 4) {
        if (k >= store.size() || !store[k]) break;
        if (store[k]->boughtCount > 0)
            hooks.incrementAchievement("WeaponL" + std::to_string(k + 1) + "Count", store[k]->boughtCount);
    }
}

data::SlotData* GameDataController::GetSlotById(int instanceId) {
    if (auto* slot = staticData.GetMergeSlotDataById(instanceId)) return slot;
    return staticData.GetPlatformSlotDataById(instanceId);
}

std::shared_ptr<WeaponInstance> GameDataController::GetWeaponInSlot(int slotId) const {
    return records_->board.WeaponOn(slotId);
}

std::shared_ptr<WeaponStoreInstance> GameDataController::GetWeaponStoreInstanceByTypeId(int typeId) const {
    for (const auto& s : persistentData.WeaponStoreList)
        if (s->typeId == typeId) return s;
    return nullptr;
}

void GameDataController::RemoveWeaponFromList(int slotId) { records_->board.Remove(slotId); }

std::shared_ptr<WeaponInstance> GameDataController::GetFirstWeapon() const {
    const auto& list = persistentData.WeaponList;
    return list.empty() ? nullptr : list.front();
}

std::string GameDataController::GetWeaponLevels(bool isMergeArea) const {
    std::string levels;
    AppendWeaponLevels(levels, isMergeArea);
    return levels;
}

void GameDataController::AppendWeaponLevels(std::string& out, bool isMergeArea) const {
    for (const auto& w : persistentData.WeaponList) {
        if (w->IsOnPlatform() == isMergeArea) continue;
        const data::WeaponData* type = staticData.GetWeaponDataByTypeId(w->typeId);
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, type ? type->level : w->typeId + 1);
        out.append(digits, written.ptr);
        out += ", ";
    }
}

std::optional<int> GameDataController::ParseVersionNumber(const std::string& version) {
    static constexpr int64_t Scale[] = {1000000, 1000, 1};
    int64_t number = 0;
    const char* at = version.data();
    const char* const end = version.data() + version.size();
    for (int part = 0; part < 3; ++part) {
        // Each part is the digits it starts with; whatever follows the last one ("-beta", "+git5",
        // a fourth part) is no part of the number.
        if (at == end || *at < '0' || *at > '9') return std::nullopt;
        int value = 0;
        auto [stop, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        number += int64_t(value) * Scale[part];
        if (stop == end || *stop != '.') break;
        at = stop + 1;
    }
    if (number > INT_MAX) return std::nullopt;
    return int(number);
}

} // namespace orrivex::core
