// Owner of the game's data for the whole process: the balancing document (staticData), the saved game
// (persistentData) and the session state (sessionData). Its start-up runs at its creation, before
// anything else reads data: version number, preference defaults, balancing document, saved game
// (loaded, migrated from the old save or new), the weapon-store and achievement lists, the
// version-upgrade tasks and the prestige multiplier. Other parts read the saved game through Saved()
// and change it through the named operations below (and Economy's); the game saves at the moments
// of SaveMoment.h. src/core/README.md says which operation owns which part of the record.
//
// Its economy operations come from Economy; every return to the foreground (and the launch, at its
// start, before the battlefield is built) runs the offline simulation and raises "GameResume".
#pragma once

#include "core/rules/Economy.h"
#include "engine/Component.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::core::board {
class Board;
}

namespace orrivex::core::data {
enum class SaveMoment;
enum class TutorialState : int;
struct AchievementData;
struct SessionData;
struct SlotData;
struct StaticData;
} // namespace orrivex::core::data

namespace orrivex::core::data::v2 {
struct PersistentData;
struct WeaponInstance;
struct WeaponStoreInstance;
} // namespace orrivex::core::data::v2

namespace orrivex::core {

class GameDataController : public engine::Component, public Economy {
    // The records, the board and the save file, held apart so that this header names them only;
    // first, so that the references below are bound to them from the start.
    struct Records;
    std::unique_ptr<Records> records_;

public:
    static inline GameDataController* Instance = nullptr;

    // Saves last opened by a release before these get the matching upgrade task.
    static constexpr int AchievementImplVersion = 1019001;
    static constexpr int CastleHealthImplVersion = 1023003;

    static constexpr const char* SaveFileName = "/persistentData.json";
    static constexpr const char* OldSaveFileName = "/gameData.json";
    static constexpr const char* SoundEnabledKey = "sound_enabled";
    static constexpr const char* MusicEnabledKey = "music_enabled";

    // Work of other parts that the start-up calls at its place in the order. Each may stay empty; the
    // start-up then skips that step (and says so in the log where it matters).
    struct Hooks {
        // Builds sessionData.Achievements from the static tiers and the saved progress.
        std::function<void(GameDataController&)> initAchievementLists;
        // Advances an achievement category (the game-service client's increment).
        std::function<void(const std::string& category, int steps)> incrementAchievement;
        // Sets playerData.weaponsDamageMultiplier from the prestige count.
        std::function<void(GameDataController&)> calculateWeaponDamageMultiplierForPrestige;
        // Reads the old binary save into a copy of `fresh`; nothing when it cannot be read.
        std::function<std::optional<data::v2::PersistentData>(const std::filesystem::path& oldSave,
                                                              const data::v2::PersistentData& fresh)>
            migrateOldSave;
    };

    GameDataController();
    // As a scene component: its start-up runs when it is attached, so everything it needs comes in here.
    GameDataController(std::filesystem::path staticDataFile, Hooks hooks);
    ~GameDataController() override;
    GameDataController(const GameDataController&) = delete;
    GameDataController& operator=(const GameDataController&) = delete;

    Hooks hooks;
    std::filesystem::path staticDataFile; // the balancing document "data"; set before Awake

    // Include the record's header where its members are used (StaticData.h, PersistentData.h,
    // SessionData.h); this header only names them.
    data::StaticData& staticData;
    data::v2::PersistentData& persistentData;
    data::SessionData& sessionData;

    // The start-up. When the balancing document is missing or broken it stops and keeps the reason,
    // which StartupError() then returns; the app reports it (console and log) and exits.
    void Awake() override;
    const std::string& StartupError() const { return startupError_; }
    // The launch counts as a return to the foreground.
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Writes the saved game at one of the game's named save moments (see SaveMoment.h). Refused (and
    // logged) until a saved game has been loaded or created, so a failed start can never overwrite
    // the player's progress with an empty one.
    void Save(data::SaveMoment moment);
    // Saves go to one writer thread from now on (in order; the frame never waits on the disk), or
    // are written at once again. The controller's end waits for the saves handed over.
    void SaveInBackground(bool on);
    // Waits until every save made so far is on disk (or refused and logged).
    void FlushSaves() const;

    void LoadPersistentData();
    void InitData();
    void InitWeaponsStoreList();

    // The board's rules over the saved ballista list (the list's only writer); the calls below read
    // it or go through it.
    board::Board& Board();
    const board::Board& Board() const;
    data::SlotData* GetSlotById(int instanceId); // merge slots first, then platform slots
    std::shared_ptr<data::v2::WeaponInstance> GetWeaponInSlot(int slotId) const;
    std::shared_ptr<data::v2::WeaponStoreInstance> GetWeaponStoreInstanceByTypeId(int typeId) const;
    void RemoveWeaponFromList(int slotId); // the first entry on that slot only
    std::shared_ptr<data::v2::WeaponInstance> GetFirstWeapon() const;
    // "3, 5, " for the levels of the ballistas in the merge area (true) or on the platform (false).
    std::string GetWeaponLevels(bool isMergeArea) const;
    // The same appended to `out` (the analytics events write it into a kept text).
    void AppendWeaponLevels(std::string& out, bool isMergeArea) const;

    // The session's achievement list (built by the achievement hook at start-up).
    std::vector<data::AchievementData> GetAchievementsByCategory(std::string_view category) const;
    data::AchievementData* GetAchievementByName(std::string_view name);
    data::AchievementData* GetCurrentAchievementOfCategory(std::string_view category);

    // ---- The saved game's changes outside the board (see src/core/README.md) ----
    // The saved game, for reading. Changes go through the operations below.
    const data::v2::PersistentData& Saved() const { return persistentData; }

    // The numbers of the saved game the battlefield and the screens ask for most, so that a file that
    // reads only these needs no record header.
    double PlayerGold() const;             // playerData.playerGold
    int PlayerCrystals() const;            // inventoryData.playerCrystal
    int PlayerLevel() const;               // playerData.playerLevel
    int MaxMergeLevel() const;             // playerData.maxMergeLevel
    int CastleHealth() const;              // playerData.castleHealth
    int EnemyLevel() const;                // enemyData.enemyLevel, the wave
    int EnemySubLevel() const;             // enemyData.enemySubLevel, the enemy of the wave's pack
    int BonusSpinCount() const;            // inventoryData.bonusSpinCount
    float WeaponsDamageMultiplier() const; // playerData.weaponsDamageMultiplier
    int PrestigeCount() const;             // persistentPlayerData.prestigeCount
    int OfflineEarningsLimitId() const;    // notificationData.offlineEarningsLimitId
    // The daily clocks as file-time counts (100 ns since 1601, UTC), as the wall clock gives now.
    int64_t BuyWeaponWithAdTime() const; // timestampData.buyWeaponWithAdTime
    int64_t SpinResetTime() const;       // timestampData.spinResetTime
    // The balancing document's enemies per wave, the last of them the boss (enemyData.packCount).
    int PackCount() const;

    // The tutorial's progress.
    data::TutorialState CurrentTutorialStep() const;
    void AdvanceTutorialTo(data::TutorialState step);
    // The overlay of a main-tutorial step was lost: back to the step a restart would resume at.
    data::TutorialState ResumeTutorial();
    // The player confirmed the shown step: the main tutorial's last step ends it, the extra ones end
    // or move on (the first prestige step leads to the second); other steps stay for the next.
    data::TutorialState CompleteTutorialStep();
    data::TutorialState AdvanceToNextTutorialStep();

    // The wave's progress: the enemy of the wave's pack (its sub-level), the boss being the last.
    void StartBossFight();
    // A lost or left boss fight, or a revive: the wave starts again at its first enemy.
    void RestartWave();
    // The enemy was destroyed and the next one of the pack comes; true when it was the wave's boss.
    bool EnemyDefeated();
    // After the boss: the next wave (the last wave of int stays the last), from its first enemy.
    void PassWave();
    // The revive that costs waves: back `waves` waves, never below the first.
    void FallBackWaves(int waves);

    // The castle.
    void RecordCastleHealth(int health);
    // The castle fell to half its health or below: true the first time ever, which also queues the
    // damage tutorial.
    bool CastleBadlyDamaged();

    // Timers and counts of the store and the wheel.
    void StartFreeWeaponCooldown(); // the free ballista of the store was taken
    void UseFreeDailySpin();        // the day's free spin: the next one in a day
    bool UseBonusSpin();            // one of the won spins; false when there is none

    // The rate prompt and the scheduled notifications.
    void MarkGameRated();
    void RememberInactivityNotification(int id);
    void RememberOfflineLimitNotification(int id);
    // ---- end of the saved game's changes ----

    // Simulated seconds the offline earnings need to reach their cap.
    float CalculateTimeForOfflineEarningLimit() const;

    std::string SaveFilePath() const;
    std::string OldSaveFilePath() const;

    // "1.23.3" gives 1023003, and so does "1.23.3-beta": the leading a.b.c counts, whatever follows it.
    // Missing parts count as 0; text that does not start with a number gives nothing.
    static std::optional<int> ParseVersionNumber(const std::string& version);

private:
    void Save();
    // Simulates the time away, raises "GameResume" and, when gold was earned after the main tutorial,
    // opens the welcome-back screen once a rewarded advertisement is ready.
    void AppResume();
    engine::Routine ShowWelcomeScreen();
    bool LoadStaticData();
    void SetPreferenceDefaults();
    void ExecuteVersionUpgradeTasks();
    void RewardRetroAchievements();
    void DropWeaponsThatCannotBePlaced();
    // Brings saved values outside their domain (an edited or damaged save) to the nearest valid one.
    void ClampSavedValues();

    std::string startupError_;
    bool saveLoaded_ = false;
    bool saveInBackground_ = false;
    engine::RoutineHandle welcomeRoutine_;
};

} // namespace orrivex::core
