#include "core/data/GameDataController.h"

#include "core/data/PersistentDataFile.h"
#include "core/data/StaticDataLoader.h"
#include "core/rules/AchievementList.h"
#include "core/rules/CorePorts.h"
#include "core/rules/OfflineProgress.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/PortLookup.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace orrivex {
using data::v2::PersistentData;
using data::v2::PersistentDataFile;
using data::v2::WeaponInstance;
using data::v2::WeaponStoreInstance;
using engine::Log;

GameDataController::GameDataController() : Economy(*this) {}

GameDataController::GameDataController(std::filesystem::path file, Hooks h)
    : Economy(*this), hooks(std::move(h)), staticDataFile(std::move(file)) {}

GameDataController::~GameDataController() {
    if (Instance == this) Instance = nullptr;
}

void GameDataController::Awake() {
    Instance = this;
    Economy::Instance = this;
    sessionData = data::SessionData{};

    const std::string version = engine::AppInfo::Instance ? engine::AppInfo::Instance->version : std::string();
    auto number = ParseVersionNumber(version);
    if (!number) Log::Error("The version text \"{}\" is not of the form a.b.c; counting it as 0", version);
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
    if (auto error = data::StaticDataLoader::LoadFile(staticDataFile, staticData)) {
        startupError_ = *error;
        Log::Error(startupError_);
        return false;
    }
    return true;
}

std::string GameDataController::SaveFilePath() const {
    return engine::AppInfo::Instance->DataPath() + SaveFileName;
}

std::string GameDataController::OldSaveFilePath() const {
    return engine::AppInfo::Instance->DataPath() + OldSaveFileName;
}

void GameDataController::LoadPersistentData() {
    const PersistentData fresh = PersistentData::NewSave(engine::WallClock::Instance->Now());
    PersistentDataFile file(SaveFilePath());
    std::error_code ec;

    if (file.Exists()) {
        if (auto loaded = file.Load(fresh)) {
            persistentData = std::move(*loaded);
            saveLoaded_ = true;
        }
    }
    if (!saveLoaded_ && std::filesystem::exists(OldSaveFilePath(), ec)) {
        if (!hooks.migrateOldSave) {
            Log::Error("An old save is at {}, but this build cannot migrate it; starting a new game",
                       OldSaveFilePath());
        } else if (auto migrated = hooks.migrateOldSave(OldSaveFilePath(), fresh)) {
            persistentData = std::move(*migrated);
            saveLoaded_ = true;
        } else {
            Log::Error("The old save at {} cannot be migrated; starting a new game", OldSaveFilePath());
        }
    }
    if (!saveLoaded_) {
        persistentData = fresh;
        persistentData.persistentPlayerData.installVersion = sessionData.currentVersionNumber;
        saveLoaded_ = true;
    }
    DropWeaponsThatCannotBePlaced();
}

// A ballista whose type or slot the balancing document does not know (an edited save, or a document
// that lost entries) would be looked up out of range by the battlefield; it is dropped with a warning.
void GameDataController::DropWeaponsThatCannotBePlaced() {
    auto& list = persistentData.WeaponList;
    auto unusable = [&](const std::shared_ptr<WeaponInstance>& w) {
        const bool knownType = w && w->typeId >= 0 && w->typeId < int(staticData.weapons.size());
        const bool knownSlot = w && GetSlotById(w->slotId) != nullptr;
        if (knownType && knownSlot) return false;
        Log::Warning("The saved ballista of type {} on slot {} cannot be placed; it is dropped", w ? w->typeId : -1,
                     w ? w->slotId : -1);
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), unusable), list.end());
}

void GameDataController::Save() {
    if (!saveLoaded_) {
        Log::Error("Save refused: no saved game has been loaded yet");
        return;
    }
    PersistentDataFile(SaveFilePath()).Write(persistentData);
}

void GameDataController::InitData() {
    InitWeaponsStoreList();
    if (hooks.initAchievementLists) hooks.initAchievementLists(*this);
    Log::Info("InitData Checking Upgrade");
    if (persistentData.persistentPlayerData.lastOpenedVersion < sessionData.currentVersionNumber) {
        Log::Info("InitData Check Passed, Execute Upgrade Tasks");
        ExecuteVersionUpgradeTasks();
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
    for (const auto& w : persistentData.WeaponList)
        if (w->slotId == slotId) return w;
    return nullptr;
}

std::shared_ptr<WeaponStoreInstance> GameDataController::GetWeaponStoreInstanceByTypeId(int typeId) const {
    for (const auto& s : persistentData.WeaponStoreList)
        if (s->typeId == typeId) return s;
    return nullptr;
}

void GameDataController::RemoveWeaponFromList(int slotId) {
    auto& list = persistentData.WeaponList;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w->slotId == slotId; });
    if (found != list.end()) list.erase(found);
}

std::shared_ptr<WeaponInstance> GameDataController::GetFirstWeapon() const {
    const auto& list = persistentData.WeaponList;
    return list.empty() ? nullptr : list.front();
}

std::string GameDataController::GetWeaponLevels(bool isMergeArea) const {
    std::string levels;
    for (const auto& w : persistentData.WeaponList) {
        if (w->IsOnPlatform() == isMergeArea) continue;
        const data::WeaponData* type = staticData.GetWeaponDataByTypeId(w->typeId);
        levels += std::to_string(type ? type->level : w->typeId + 1) + ", ";
    }
    return levels;
}

std::optional<int> GameDataController::ParseVersionNumber(const std::string& version) {
    static constexpr int64_t Scale[] = {1000000, 1000, 1};
    int64_t number = 0;
    size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const size_t end = std::min(version.find('.', start), version.size());
        const char* first = version.data() + start;
        const char* last = version.data() + end;
        int value = 0;
        auto [stop, error] = std::from_chars(first, last, value);
        if (first == last || *first < '0' || *first > '9') return std::nullopt;
        if (error != std::errc() || stop != last) return std::nullopt;
        number += value * Scale[part];
        if (end == version.size()) break;
        start = end + 1;
    }
    if (number > INT_MAX) return std::nullopt;
    return int(number);
}

} // namespace orrivex
