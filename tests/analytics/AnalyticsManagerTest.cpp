// The game's analytics layer: the client configured by the manager's creation, the eleven game
// parameters after an event's own, the hook the core logs through, and the event catalogue.
#include "analytics/AnalyticsFixture.h"
#include "analytics/game/AnalyticsEvents.h"
#include "analytics/game/GameAnalytics.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"
#include "platform/fakes/FakeAttributionService.h"
#include "platform/fakes/FakeDeviceInfo.h"

#include <functional>

using namespace orrivex::analytics::test;
using AN::Analytics;
using AN::Parameters;
using engine::LogCapture;
using engine::LogLevel;
using orrivex::analytics::AnalyticsEvents;
using orrivex::analytics::AnalyticsManager;

namespace {
// Checks the texts that the game's logging layer hands to the client: which members an event
// carries, in what order and with which values. The fixture fills a GameDataController with known
// save data and three weapons, AddManager() creates the manager that starts the client, and the
// tests log events and read them back from the pending list. Expected member lists are joined from
// the client's keys, the event's own names and the game's keys. Expected values follow from the
// save data and the fixed wall clock, so a change to either must be carried into the tables.
const std::vector<std::string> ClientKeys = {"type",
                                             "time",
                                             "sid",
                                             "app_id",
                                             "version",
                                             "os",
                                             "os_version",
                                             "udid",
                                             "ab_optimalPrice",
                                             "ab_adBonusInterval",
                                             "ab_adBonusOnBoss"};
// The order counts, because tests compare whole key lists, and one of them skips the first three
// entries by position.
const std::vector<std::string> GameKeys = {"maxMergeLevel",
                                           "playerLevel",
                                           "enemyLevel",
                                           "sessionDuration",
                                           "lifetimeActiveDuration",
                                           "lifetimeTotalDuration",
                                           "prestigeActiveDuration",
                                           "prestigeTotalDuration",
                                           "prestigeCount",
                                           "weaponsAtMergeArea",
                                           "weaponsAtPlatformArea"};

// The first list is taken by value, so the shared key constants stay as they are while the second
// list is appended.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

class AnalyticsManagerTest : public AnalyticsTest {
protected:
    AnalyticsManagerTest() {
        // The level is the type id plus one, so the weapons placed below with types 2, 4 and 0
        // appear in events as levels 3, 5 and 1.
        for (int t = 0; t < 6; ++t) {
            orrivex::core::data::WeaponData w;
            w.typeId = t;
            w.level = t + 1;
            gd.staticData.weapons.push_back(w);
        }
        auto& save = gd.persistentData;
        save.playerData.maxMergeLevel = 6;
        save.playerData.playerLevel = 4;
        save.enemyData.enemyLevel = 17;
        save.persistentPlayerData.prestigeCount = 2;
        save.analyticsData.lifetimeActiveDuration = 1234.5f;
        // Widened to a double, 0.1f would print as 0.10000000149011612. The expected text "0.1"
        // therefore also checks that floats are written in their short form.
        save.analyticsData.currentPrestigeActiveDuration = 0.1f;
        // Play began 90 minutes ago, the current run 2.5 s ago (the wall clock reads 2027-01-05 10:00 UTC).
        save.analyticsData.firstLifetimePlayTime = engine::DateTime(2027, 1, 5, 8, 30, 0, engine::DateTimeKind::Utc);
        // 09:59:57 plus half a second is 09:59:57.5, which is 2.5 s before the fixture's clock.
        // The fraction shows that the duration is not cut to whole seconds.
        save.analyticsData.firstCurrentPrestigePlayTime =
            engine::DateTime(2027, 1, 5, 9, 59, 57, engine::DateTimeKind::Utc).AddSeconds(0.5);
        gd.sessionData.realtimeSinceStartup = 12.25f;
        // Slots 0 and 1 count as the merge area and slot 200 as the platform, so events read "3,
        // 5, " for the first and "1, " for the second.
        Place(2, 0);
        Place(4, 1);
        Place(0, 200);
        orrivex::core::GameDataController::Instance = &gd;
    }
    // Runs before the base destructor stops the process, so the client shuts down with no game
    // data registered and no pointer to the dying `gd` remains.
    ~AnalyticsManagerTest() override { orrivex::core::GameDataController::Instance = nullptr; }

    // The list holds shared pointers, so a test can move a weapon later by changing its slotId
    // through the list.
    void Place(int typeId, int slotId) {
        auto w = std::make_shared<orrivex::core::data::v2::WeaponInstance>();
        w->typeId = typeId;
        w->slotId = slotId;
        w->isCrateOpened = true;
        gd.persistentData.WeaponList.push_back(w);
    }
    // Creating the manager starts the client, so stored test numbers, service instances and any
    // capture of the start-up lines must be in place before this call. The manager belongs to the
    // runtime's scene, which Restart() would destroy.
    AnalyticsManager& AddManager() { return orrivex::analytics::AddAnalytics(rt->scene.CreateObject("Analytics")); }

    orrivex::core::GameDataController gd;
};

TEST_F(AnalyticsManagerTest, CreationStartsTheClientWithTheGamesThreeTestsAtTheDebugLevel) {
    // The stored numbers decide the groups, so they are set before the client starts. 0.1 lies
    // below 0.2 and gives group 1; 0.5 lies between one third and two thirds and gives group 2;
    // 0.75 lies above 0.5 and gives group 0, outside the test.
    prefs->SetFloat("abr_optimalPrice", 0.1f);    // in the 20 % test
    prefs->SetFloat("abr_adBonusInterval", 0.5f); // second of three groups
    prefs->SetFloat("abr_adBonusOnBoss", 0.75f);  // outside the 50 % test
    LogCapture log;
    AddManager();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
    EXPECT_EQ(Keys(Pending()[0]), ClientKeys) << "the client's own events carry no game parameters";
    EXPECT_EQ(Analytics::CurrentSettings().LogLevel, AN::LogLevel::DEBUG);
    EXPECT_FLOAT_EQ(Analytics::CurrentSettings().PushInterval, 3.0f);
    // At this level the log holds the full event text, the same string as in the pending list.
    EXPECT_TRUE(log.Contains(Analytics::PendingEvents()[1], LogLevel::Info));

    struct Case {
        const char* test;
        int group;
    } cases[] = {{AnalyticsManager::OptimalPriceTest, 1},
                 {AnalyticsManager::AdBonusIntervalTest, 2},
                 {AnalyticsManager::AdBonusOnBossTest, 0},
                 {"unknown", 0}};
    // Both ways of asking must agree: the direct call and the reader function made for a test
    // name. An unknown name gives 0, the same as a player outside a test.
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsManager::ABGroup(c.test), c.group) << c.test;
        EXPECT_EQ(orrivex::analytics::MakeABGroupReader(c.test)(), c.group) << c.test;
    }
    EXPECT_EQ(Pending()[0]["ab_optimalPrice"], 1);
    EXPECT_EQ(Pending()[0]["ab_adBonusInterval"], 2);
    EXPECT_EQ(Pending()[0]["ab_adBonusOnBoss"], 0);
}

// The data controller is made before the manager and may log while it loads (a migration or an
// upgrade task completing achievements): those events follow "session_start" with the game's values
// and the time of the moment they were logged, and no error is written.
TEST_F(AnalyticsManagerTest, EventsLoggedBeforeTheManagerFollowSessionStartWithoutAnError) {
    LogCapture log;
    // No client exists yet, so the event is held, but its game parameters are taken now.
    AnalyticsManager::LogEvent("achievementCompleted", Parameters{{"name", std::string("ReachWave1")}});
    gd.persistentData.playerData.playerLevel = 9; // changes after the event must not reach it
    // Thirty seconds pass before the client starts. "session_start" is then stamped later than the
    // held event, although it comes before it in the list.
    rt->clock.Set(engine::DateTime(2027, 1, 5, 10, 0, 30, engine::DateTimeKind::Utc));
    EXPECT_EQ(Analytics::HeldEvents(), 1u);
    AddManager();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start", "achievementCompleted"}));
    // Pending() returns its list by value, so the event is copied out; a reference into that
    // temporary would dangle.
    const auto held = Pending()[2];
    // The client's members are present even though there was no client at the moment of logging;
    // they are added when the held event is released.
    EXPECT_EQ(Keys(held), Concat(Concat(ClientKeys, {"name"}), GameKeys));
    EXPECT_EQ(held["playerLevel"], 4);
    EXPECT_LT(held["time"].get<int64_t>(), Pending()[1]["time"].get<int64_t>());
    EXPECT_EQ(Analytics::HeldEvents(), 0u);
}

TEST_F(AnalyticsManagerTest, GameParametersFollowTheEventsOwnAndReplaceAnOwnEntryInPlace) {
    AddManager();
    // The event brings its own playerLevel of 99. The game's value 4 must win but stay in second
    // place, where the event had put the key.
    AnalyticsManager::LogEvent("wavePassed", Parameters{{"tapCount", 7}, {"playerLevel", 99}});
    // The first three game keys are skipped and two of them written out by hand, because
    // playerLevel already stands among the event's own and must not appear twice.
    EXPECT_EQ(Keys(Pending().back()),
              Concat(ClientKeys, Concat({"tapCount", "playerLevel", "maxMergeLevel", "enemyLevel"},
                                        std::vector<std::string>(GameKeys.begin() + 3, GameKeys.end()))));

    // Texts are compared, not parsed numbers, so the format is checked as well. Ninety minutes
    // give 5400 without a decimal point, and each weapon level is followed by a comma and a space,
    // the last one too.
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"tapCount", "7"},
        {"playerLevel", "4"},
        {"maxMergeLevel", "6"},
        {"enemyLevel", "17"},
        {"sessionDuration", "12.25"},
        {"lifetimeActiveDuration", "1234.5"},
        {"lifetimeTotalDuration", "5400"},
        {"prestigeActiveDuration", "0.1"},
        {"prestigeTotalDuration", "2.5"},
        {"prestigeCount", "2"},
        {"weaponsAtMergeArea", "\"3, 5, \""},
        {"weaponsAtPlatformArea", "\"1, \""},
    };
    for (const auto& c : cases) EXPECT_EQ(LastMemberText(c.key), c.text) << c.key;

    // Read at the moment of logging; an empty merge area is the empty text.
    gd.persistentData.WeaponList.resize(2);
    // Cutting the list to two leaves the weapons of levels 3 and 5. Moving both to slots above 200
    // empties the merge area.
    gd.persistentData.WeaponList[0]->slotId = 201;
    gd.persistentData.WeaponList[1]->slotId = 202;
    gd.persistentData.playerData.playerLevel = 5;
    AnalyticsManager::LogEvent("playerLevelUp");
    EXPECT_EQ(Keys(Pending().back()), Concat(ClientKeys, GameKeys));
    EXPECT_EQ(LastMemberText("weaponsAtMergeArea"), "\"\"");
    EXPECT_EQ(LastMemberText("weaponsAtPlatformArea"), "\"3, 5, \"");
    EXPECT_EQ(LastMemberText("playerLevel"), "5");
}

// Events of one frame wait together for their texts: each carries the game's values of the moment
// it was logged, however the game changes them before the texts are made.
TEST_F(AnalyticsManagerTest, EventsWaitingForTheirTextsKeepTheValuesOfTheirMoment) {
    AddManager();
    // From here on events may wait as data before their texts are made, which is the gap this test
    // is about.
    Analytics::MakeEventsInBackground(true);
    AnalyticsManager::LogEvent("warmUp");
    ASSERT_EQ(PendingTypes().back(), "warmUp"); // the shared members are made; later events are queued
    auto& save = gd.persistentData;
    // The changes add up from step to step: the player level of 7 set before "first" must still
    // show in "third".
    struct Step {
        const char* event;
        std::function<void()> change;
    } steps[] = {
        {"first", [&] { save.playerData.playerLevel = 7; }},
        {"second",
         [&] {
             save.WeaponList[0]->slotId = 201; // the level-3 ballista goes to the platform
             // Moving the clock by 30 s lifts the run's total from 2.5 to 32.5 and the lifetime
             // total from 5400 to 5430, while "first" must keep 2.5.
             rt->clock.Set(engine::DateTime(2027, 1, 5, 10, 0, 30, engine::DateTimeKind::Utc));
         }},
        {"third",
         [&] {
             gd.sessionData.realtimeSinceStartup = 20.5f;
             save.enemyData.enemyLevel = 18;
             save.persistentPlayerData.prestigeCount = 3;
             // Empties the list while "first" and "second" may still wait for their texts, so
             // their weapon lists have to come from values taken when they were logged.
             save.WeaponList.clear();
         }},
    };
    for (const auto& step : steps) {
        step.change();
        AnalyticsManager::LogEvent(step.event);
    }
    // The list is fetched only after all the steps. Reading it inside the loop could have the
    // texts made early, and a value read too late would go unnoticed.
    const auto& texts = Analytics::PendingEvents();
    // Guards the index below: with fewer than three texts, size() - 1 - 2 would wrap round, as
    // size_t has no negative values.
    ASSERT_GE(texts.size(), 3u);
    // Reads a member of the event counted from the end, 0 being the newest. A quoted value ends at
    // the next quote with no regard to escapes, which is enough for the numbers and level lists
    // compared here.
    auto member = [&](size_t fromEnd, const std::string& key) {
        const std::string& text = texts[texts.size() - 1 - fromEnd];
        const std::string needle = "\"" + key + "\":";
        const size_t at = text.find(needle);
        if (at == std::string::npos) return std::string("<absent>");
        const size_t from = at + needle.size();
        size_t end = from;
        if (text[end] == '"') end = text.find('"', end + 1) + 1;
        else end = text.find_first_of(",}", end);
        return text.substr(from, end - from);
    };
    // Weapon levels follow the order of the list, not of the slots: after the move the platform
    // reads "3, 1, ", although slot 200 comes before slot 201.
    struct Case {
        size_t fromEnd;
        const char* key;
        const char* text;
    } cases[] = {
        {2, "playerLevel", "7"},
        {2, "weaponsAtMergeArea", "\"3, 5, \""},
        {2, "prestigeTotalDuration", "2.5"},
        {1, "weaponsAtMergeArea", "\"5, \""},
        {1, "weaponsAtPlatformArea", "\"3, 1, \""},
        {1, "prestigeTotalDuration", "32.5"},
        {1, "lifetimeTotalDuration", "5430"},
        {1, "enemyLevel", "17"},
        {0, "sessionDuration", "20.5"},
        {0, "enemyLevel", "18"},
        {0, "prestigeCount", "3"},
        {0, "weaponsAtMergeArea", "\"\""},
        {0, "weaponsAtPlatformArea", "\"\""},
        {0, "playerLevel", "7"},
    };
    // Counting from the end turns the order round, so 2 - fromEnd finds the step: 0 gives
    // steps[2], "third".
    for (const auto& c : cases)
        EXPECT_EQ(member(c.fromEnd, c.key), c.text) << steps[2 - c.fromEnd].event << " " << c.key;
}

TEST_F(AnalyticsManagerTest, PurchasesAndAttributionGoStraightToTheClient) {
    // The fake services answer through this dispatcher, so nothing arrives until the test pumps
    // it.
    orrivex::platform::Dispatcher dispatcher;
    orrivex::platform::test::FakeAttributionService attribution(dispatcher);
    orrivex::platform::AttributionService::Instance = &attribution;
    auto& manager = AddManager();
    LogCapture log;

    AnalyticsManager::LogPurchase("stonevale.crystal3", 4.99, "EUR", "receipt-1");
    EXPECT_TRUE(log.Contains("LOG PURCHASE: sku: stonevale.crystal3 currency: EUR price: 4.99 receipt receipt-1",
                             LogLevel::Info));
    // A purchase carries the client's members and its own four, without the game parameters that
    // LogEvent() adds.
    EXPECT_EQ(Keys(Pending().back()), Concat(ClientKeys, {"sku", "price", "currency", "receipt"}));

    size_t before = Analytics::PendingEvents().size();
    manager.LogAttribution(); // nothing known yet: logs the lines but no event
    EXPECT_EQ(Analytics::PendingEvents().size(), before);
    EXPECT_TRUE(log.Contains("Logging Attribution", LogLevel::Info));

    // The attribution becomes known only once the dispatcher has been pumped; the second
    // LogAttribution() then has data to send.
    attribution.Initialize("key", nullptr);
    dispatcher.Pump(1.0);
    manager.LogAttribution();
    EXPECT_EQ(PendingTypes().back(), "attribution");
    EXPECT_EQ(Keys(Pending().back()), Concat(ClientKeys, {"data"}));
    // The attribution travels as a string that holds JSON text, not as a nested object, hence the
    // comparison with raw text.
    EXPECT_EQ(Pending().back()["data"], R"({"status":"organic"})");
    EXPECT_TRUE(log.Contains(R"({"status":"organic"})", LogLevel::Info));
    // The service is a local of this test, so its registration has to end before it goes out of
    // scope.
    orrivex::platform::AttributionService::Instance = nullptr;
}

TEST_F(AnalyticsManagerTest, TheHookLogsOwnParametersInTheirKinds) {
    AddManager();
    auto hook = orrivex::analytics::MakeAnalyticsEventHook();
    // The hook receives texts only, and both key and text decide the kind sent. tapCount,
    // weaponLevel and price become numbers if the whole text is one, so "12" is sent as 12, while
    // "12a" and the empty text stay strings. Under the key name even "7" stays a string.
    struct Case {
        const char* key;
        const char* given;
        const char* sent;
    } cases[] = {
        {"tapCount", "12", "12"},
        {"weaponLevel", "-3", "-3"},
        {"price", "0.99", "0.99"},
        {"tapCount", "12a", "\"12a\""},
        {"weaponLevel", "", "\"\""},
        {"reason", "UserCancelled", "\"UserCancelled\""},
        {"closedFrom", "button", "\"button\""},
        {"name", "7", "\"7\""},
    };
    for (const auto& c : cases) {
        hook("probe", {{c.key, c.given}});
        EXPECT_EQ(LastMemberText(c.key), c.sent) << c.key << "=" << c.given;
        // Eleven client members, one of the event's own and eleven game parameters make 23, so a
        // key that is dropped or doubled shows up here.
        EXPECT_EQ(Keys(Pending().back()).size(), ClientKeys.size() + 1 + GameKeys.size()) << c.key;
    }
}

TEST_F(AnalyticsManagerTest, EveryCatalogueEventCarriesItsNameAndOwnParametersInOrder) {
    AddManager();
    using orrivex::core::data::BonusAdType;
    // Each row holds a call, the event name it must produce and its own parameters in order. Some
    // names are shared by calls with different keys: only a gold purchase has a source, and a
    // purchase that failed to start sends productId where a later failure sends product. Bonus
    // names are the enum names in lower case, such as "weapondamageVipRewarded".
    struct Case {
        std::function<void()> log;
        std::string name;
        std::vector<std::string> own;
    } cases[] = {
        {[] { AnalyticsEvents::LogTutorialStep(1); }, "tutorialStep1", {}},
        {[] { AnalyticsEvents::LogTutorialStep(12); }, "tutorialStep12", {}},
        {[] { AnalyticsEvents::LogTutorialDamageTaken(); }, "tutorialDamageTaken", {}},
        {[] { AnalyticsEvents::LogWeaponPurchasedWithGold("storeScreen", 3); },
         "weaponPurchased",
         {"source", "purchaseMethod", "weaponLevel"}},
        {[] { AnalyticsEvents::LogWeaponPurchasedWithCrystal(3); },
         "weaponPurchased",
         {"purchaseMethod", "weaponLevel"}},
        {[] { AnalyticsEvents::LogWeaponPurchasedWithAd(3); }, "weaponPurchased", {"purchaseMethod", "weaponLevel"}},
        {[] { AnalyticsEvents::LogNewLevelMerge(); }, "newLevelMerge", {}},
        {[] { AnalyticsEvents::LogPlayerLevelUp(); }, "playerLevelUp", {}},
        {[] { AnalyticsEvents::LogPrestige(); }, "prestige", {}},
        {[] { AnalyticsEvents::LogWavePassed(5); }, "wavePassed", {"tapCount"}},
        {[] { AnalyticsEvents::LogWaveFailed(5); }, "waveFailed", {"tapCount"}},
        {[] { AnalyticsEvents::LogGiftChestMissed(); }, "giftChestMissed", {}},
        {[] { AnalyticsEvents::LogGiftClaimed(); }, "giftClaimed", {}},
        {[] { AnalyticsEvents::LogIncreasedGiftAmountVipRewarded(); }, "increasedGiftAmountVipRewarded", {}},
        {[] { AnalyticsEvents::LogAchievementCompleted("ReachWave1", "ReachWave"); },
         "achievementCompleted",
         {"name", "category"}},
        {[] { AnalyticsEvents::LogAchievementClaimed("ReachWave1", "ReachWave"); },
         "achievementClaimed",
         {"name", "category"}},
        {[] { AnalyticsEvents::LogDailySpinUsed(); }, "dailySpinUsed", {}},
        {[] { AnalyticsEvents::LogSpinWithCrystal(); }, "spinWithCrystal", {}},
        {[] { AnalyticsEvents::LogReviveVipRewarded(); }, "reviveVipRewarded", {}},
        {[] { AnalyticsEvents::LogFreeUpgradeVipRewarded(); }, "freeUpgradeVipRewarded", {}},
        {[] { AnalyticsEvents::LogOfflineEarningsVipRewarded(); }, "offlineEarningsVipRewarded", {}},
        {[] { AnalyticsEvents::LogFreeWeaponVipRewarded(); }, "freeWeaponVipRewarded", {}},
        {[] { AnalyticsEvents::LogBonusVipRewarded(BonusAdType::WeaponDamage); }, "weapondamageVipRewarded", {}},
        {[] { AnalyticsEvents::LogBonusVipRewarded(BonusAdType::TapDamage); }, "tapdamageVipRewarded", {}},
        {[] { AnalyticsEvents::LogBonusVipRewarded(BonusAdType::EnemyGold); }, "enemygoldVipRewarded", {}},
        {[] { AnalyticsEvents::LogScreenClosed(); }, "screenClosed", {"closedFrom"}},
        {[] { AnalyticsEvents::LogIapClicked("crystal3"); }, "iapClicked", {"product"}},
        {[] { AnalyticsEvents::LogIapSuccess("stonevale.crystal3"); }, "iapSuccess", {"product"}},
        {[] { AnalyticsEvents::LogIapFailedToStart("uninitialized", "stonevale.crystal3"); },
         "iapFailed",
         {"reason", "productId"}},
        {[] { AnalyticsEvents::LogIapFailed("UserCancelled", "stonevale.crystal3"); },
         "iapFailed",
         {"reason", "product"}},
        {[] { AnalyticsEvents::LogAdFailedToLoad("No fill"); }, "adFailedToLoad", {"reason"}},
        {[] { AnalyticsEvents::LogNotificationClicked(); }, "notificationClicked", {}},
        {[] { AnalyticsEvents::LogRateScreenOpened(); }, "rateScreenOpened", {}},
        {[] { AnalyticsEvents::LogRateButtonClicked(); }, "rateButtonClicked", {}},
        {[] { AnalyticsEvents::LogRateLaterButtonClicked(); }, "rateLaterButtonClicked", {}},
    };
    for (const auto& c : cases) {
        c.log();
        // The event just logged is the last in the list, and it is copied because the list is a
        // temporary.
        auto event = Pending().back();
        EXPECT_EQ(event["type"], c.name);
        EXPECT_EQ(Keys(event), Concat(Concat(ClientKeys, c.own), GameKeys)) << c.name;
    }
    // The values of the fixed parameters, and the whole numbers as numbers.
    AnalyticsEvents::LogWeaponPurchasedWithGold(AnalyticsEvents::SourceMainScreen, 3);
    EXPECT_EQ(Pending().back()["source"], "mainScreen");
    EXPECT_EQ(Pending().back()["purchaseMethod"], "gold");
    EXPECT_EQ(LastMemberText("weaponLevel"), "3");
    AnalyticsEvents::LogScreenClosed();
    EXPECT_EQ(Pending().back()["closedFrom"], "button");
}

TEST_F(AnalyticsManagerTest, TheDeviceServiceAnswersTheApiLevelAndTheAdvertisingIdentifier) {
    orrivex::platform::Dispatcher dispatcher;
    orrivex::platform::test::FakeDeviceInfo device(dispatcher);
    device.apiLevel = 34;
    device.advertisingId.id = "ad-from-device";
    // The first pump below covers 0.25 s, less than this delay, and the second brings the total to
    // 0.75 s, so the answer falls in the second.
    device.answerDelay = 0.5;
    orrivex::platform::DeviceInfo::Instance = &device;
    // The fixture registers its own platform fake. With that removed, the client has to get its
    // answers from the DeviceInfo service.
    AN::AnalyticsPlatform::Instance = nullptr;
    AddManager();
    EXPECT_EQ(Pending().back()["os_version"], 34);
    EXPECT_EQ(device.advertisingIdRequests, 1);
    dispatcher.Pump(0.25);
    EXPECT_EQ(PendingTypes().back(), "session_start") << "the answer comes later";
    dispatcher.Pump(0.5);
    EXPECT_EQ(PendingTypes().back(), "idfaCollected");
    EXPECT_EQ(Pending().back()["idfa"], "ad-from-device");
    EXPECT_EQ(Keys(Pending().back()), Concat(ClientKeys, {"idfa"}));
    // Ends the registration while `device`, a local of this test, still exists.
    orrivex::platform::DeviceInfo::Instance = nullptr;
}
