/*
 * Builds the state a rules test starts from and offers the helpers that steer and inspect it. The
 * fixture constructor loads the tiny balancing data into the controller, publishes the controller
 * and the fake game service through their global Instance pointers, and then attaches the social
 * manager to a scene object. Analytics events and port calls end up as plain strings in two lists
 * that tests compare. The helpers change the clock or the in-memory save, and SavedGame reads back
 * what reached the disk.
 */
#include "RulesFixture.h"

#include "core/data/PersistentDataFile.h"
#include "core/data/StaticData.h"
#include "core/rules/AchievementList.h"

namespace orrivex::core::test {
using data::RewardType;

data::StaticData TinyStaticData() {
    data::StaticData s;

    auto& misc = s.miscData;
    misc.baseWeaponCost = 100;
    misc.baseWeaponCostModifier = 3.2f;
    misc.weaponCostModifier = 1.15f;
    misc.baseWeaponDps = 5;
    misc.baseWeaponModifier = 2.1f;
    misc.speedBoostDurationPerItem = {60, 120, 180, 240};
    misc.speedBoostMaxDuration = 600;
    misc.mergeSlotPerLevel = {4};
    misc.platformSlotPerLevel = {4};

    for (int t = 0; t < 8; ++t) {
        data::WeaponData w;
        w.typeId = t;
        w.level = t + 1;
        w.name = "Ballista " + std::to_string(t + 1);
        w.rateOfFire = t == 2 ? 2.0f : 1.0f; // type 2 fires half as often, twice as hard
        s.weapons.push_back(w);
    }
    // Merge slots get ids 0 to 3 and platform slots 200 to 203, so the ranges stay apart. The
    // fixture's FirstMergeSlot and FirstPlatformSlot constants must match these starting values.
    for (int i = 0; i < 4; ++i) {
        data::SlotData merge;
        merge.instanceId = i;
        merge.level = 1;
        s.mergeSlots.push_back(merge);
        data::SlotData platform;
        platform.instanceId = 200 + i;
        platform.level = 1;
        s.platformSlots.push_back(platform);
    }

    auto& ed = s.enemyData;
    ed.packCount = 5;
    ed.bossCoef = 4;
    ed.timeToBeatBoss = 30;
    ed.bossXp1 = 10;
    ed.bossXp2 = 1.5f;
    ed.bossXp3 = 20;
    ed.bossXp4 = 50;

    auto& pd = s.playerData;
    pd.baseWeaponDamage = 10;
    pd.damageModifier = 0.1f;
    pd.weaponsDamageMultiplierPerPrestige = {1.5f, 2.0f};
    pd.prestigeMinLevel = {15};
    pd.xpModifier = 1.5f;
    pd.baseXp = 100;
    pd.baseCastleHealth = 12;

    // Day k (1-based): gold k bosses on odd days, 10k crystals on even days, a spin on day 15.
    for (int k = 1; k <= 15; ++k) {
        data::DailyRewardData r;
        // Day 15 is tested before the parity check because 15 is odd and would otherwise become
        // gold. Day 3 gives 3 gold, day 4 gives 40 crystals.
        r.typeId = k == 15 ? RewardType::LuckySpin : (k % 2 ? RewardType::Gold : RewardType::Crystal);
        r.amount = k == 15 ? 1 : (k % 2 ? k : 10 * k);
        s.dailyRewards.push_back(r);
    }

    // The index is zero-based but the name counts from one: ("ReachWave", 2) becomes "ReachWave3"
    // with the id "gs_ReachWave3". The name has to be built before category is moved from.
    auto tier = [&](std::string category, int index, int target, int reward) {
        data::AchievementStaticData a;
        a.name = category + std::to_string(index + 1);
        a.googlePlayId = "gs_" + a.name;
        a.categoryName = std::move(category);
        a.index = index;
        a.maxProgress = target;
        a.rewardAmount = reward;
        s.achievements.push_back(a);
    };
    tier("MergeWeapons", 0, 10, 5);
    tier("MergeWeapons", 1, 50, 15);
    tier("ReachWave", 0, 5, 10);
    tier("ReachWave", 1, 20, 20);
    tier("ReachWave", 2, 100, 40);
    tier("GiftChest", 0, 3, 25);
    return s;
}

void PortRecorder::ShowClaimRewardScreen(const data::RewardData& reward, bool withAd) {
    calls_.push_back("ShowClaimRewardScreen type " + std::to_string(int(reward.typeId)) + " amount " +
                     std::to_string(int(reward.amount)) + (withAd ? " with ad" : ""));
}

RulesTest::RulesTest() : host(rt.scene.CreateObject("Rules")) {
    platform::GameService::Instance = &gameService;
    // The balancing data goes in before the loading and list-building calls, so whatever they read
    // from gd.staticData is already the tiny document.
    gd.staticData = TinyStaticData();
    gd.LoadPersistentData();
    gd.InitWeaponsStoreList();
    AchievementList::InitAchievementLists(gd);
    GameDataController::Instance = &gd;

    SocialManager::Hooks hooks;
    hooks.logEvent = [this](const std::string& name, const AnalyticsParameters& parameters) {
        std::string line = "event " + name;
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        outside.push_back(line);
    };
    social = &host.AddComponent<SocialManager>(hooks);
}

RulesTest::~RulesTest() {
    // Each pointer is cleared only if it still refers to this fixture's own object, so a
    // replacement installed by a test is left alone. This runs before the members are destroyed,
    // so neither pointer is left dangling.
    if (GameDataController::Instance == &gd) GameDataController::Instance = nullptr;
    if (platform::GameService::Instance == &gameService) platform::GameService::Instance = nullptr;
}

PortRecorder& RulesTest::AddPorts() {
    auto& object = rt.scene.CreateObject("GameController");
    object.tag = "GameController";
    return object.AddComponent<PortRecorder>(calls);
}

void RulesTest::SetNow(int year, int month, int day, int hour, int minute) {
    services.clock().Set(engine::DateTime(year, month, day, hour, minute, 0));
}

// Adds the weapon straight to the in-memory list with its crate already opened. The slot is not
// checked for an existing weapon, and nothing is written to disk here.
void RulesTest::PlaceWeapon(int typeId, int slotId) {
    auto weapon = std::make_shared<data::v2::WeaponInstance>();
    weapon->typeId = typeId;
    weapon->slotId = slotId;
    weapon->isCrateOpened = true;
    gd.persistentData.WeaponList.push_back(weapon);
}

std::optional<data::v2::PersistentData> RulesTest::SavedGame() const {
    // Opens the file anew from its path, so the result reflects the disk and not unsaved changes
    // in gd.
    data::v2::PersistentDataFile file(gd.SaveFilePath());
    if (!file.Exists()) return std::nullopt;
    return file.Load(data::v2::PersistentData{});
}

} // namespace orrivex::core::test
