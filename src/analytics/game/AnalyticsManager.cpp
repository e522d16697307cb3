#include "analytics/game/AnalyticsManager.h"

#include "analytics/client/Analytics.h"
#include "analytics/client/NumberText.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/AttributionService.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace orrivex::analytics {

using core::GameDataController;

namespace AN = orrivex::analytics;
using engine::Log;

namespace {

std::atomic<uint64_t> gLogEventCalls{0};
std::atomic<uint64_t> gLogEventNanoseconds{0};

} // namespace

AnalyticsManager::AnalyticsManager() = default;

AnalyticsManager::~AnalyticsManager() {
    if (Instance == this) Instance = nullptr;
}

std::vector<AN::ABTest> AnalyticsManager::GameABTests() {
    return {
        AN::ABTest(0.2f, OptimalPriceTest, 1),
        AN::ABTest(1.0f, AdBonusIntervalTest, 3),
        AN::ABTest(0.5f, AdBonusOnBossTest, 1),
    };
}

void AnalyticsManager::Awake() {
    Instance = this;
    // The push interval keeps its default and no initial user properties are given.
    AN::Analytics::Builder().SetAbTests(GameABTests()).SetLogLevel(AN::LogLevel::DEBUG).Build();
}

void AnalyticsManager::LogEvent(const std::string& eventName) { LogEvent(eventName, AN::Parameters{}); }

void AnalyticsManager::LogEvent(const std::string& eventName, AN::Parameters parameters) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    // The data controller is made first and may log while it loads (achievements credited by a
    // migration or an upgrade task); those events, with the game's values of that moment, are kept
    // until this manager has started the client and then follow its "session_start".
    if (auto* gd = GameDataController::Instance) {
        // The game's values are set over the last event's in a map kept for the purpose, whose keys
        // are made once; the client reads it after the event's own entries, without merging the two.
        thread_local AN::Parameters game;
        AddGameParameters(game, *gd);
        // The map the client hands back holds another event's entries: those of another map, cleared.
        if (game.Size() != GameParameterCount) {
            game.Clear();
            AddGameParameters(game, *gd);
        }
        AN::Analytics::LogEventWhenReady(eventName, std::move(parameters), std::move(game));
    } else {
        AN::Analytics::LogEventWhenReady(eventName, std::move(parameters));
    }
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
    gLogEventNanoseconds.fetch_add(uint64_t(spent), std::memory_order_relaxed);
    gLogEventCalls.fetch_add(1, std::memory_order_relaxed);
}

void AnalyticsManager::AddGameParameters(AN::Parameters& p, const GameDataController& gd) {
    const auto& save = gd.Saved();
    const auto& times = save.analyticsData;
    // The total durations count from the first play to the local time now, as the saved times are local.
    double lifetimeTotal = 0.0, prestigeTotal = 0.0;
    if (auto* clock = engine::WallClock::Instance) {
        const engine::DateTime now = clock->Now();
        lifetimeTotal = (now - times.firstLifetimePlayTime).TotalSeconds();
        prestigeTotal = (now - times.firstCurrentPrestigePlayTime).TotalSeconds();
    }
    // A map that held them already (the kept map) has each where it is set here: looked at first.
    const size_t at = p.Size() >= GameParameterCount ? p.Size() - GameParameterCount : p.Size();
    p.Reserve(at + GameParameterCount);
    p.SetAt(at + 0, "maxMergeLevel", int32_t(save.playerData.maxMergeLevel));
    p.SetAt(at + 1, "playerLevel", int32_t(save.playerData.playerLevel));
    p.SetAt(at + 2, "enemyLevel", int32_t(save.enemyData.enemyLevel));
    p.SetAt(at + 3, "sessionDuration", float(gd.sessionData.realtimeSinceStartup));
    p.SetAt(at + 4, "lifetimeActiveDuration", float(times.lifetimeActiveDuration));
    p.SetAt(at + 5, "lifetimeTotalDuration", lifetimeTotal);
    p.SetAt(at + 6, "prestigeActiveDuration", float(times.currentPrestigeActiveDuration));
    p.SetAt(at + 7, "prestigeTotalDuration", prestigeTotal);
    p.SetAt(at + 8, "prestigeCount", int32_t(save.persistentPlayerData.prestigeCount));
    // The levels are written over the last event's text in place, without a new text each time.
    size_t index = at + 9;
    for (const auto& [key, mergeArea] :
         {std::pair{"weaponsAtMergeArea", true}, std::pair{"weaponsAtPlatformArea", false}}) {
        AN::Value* value = p.FindAt(index++, key);
        auto* text = value ? std::get_if<std::string>(value) : nullptr;
        if (!text) {
            p.Set(key, gd.GetWeaponLevels(mergeArea));
            continue;
        }
        text->clear();
        gd.AppendWeaponLevels(*text, mergeArea);
    }
}

AN::Parameters AnalyticsManager::GameParameters() {
    AN::Parameters p;
    if (auto* gd = GameDataController::Instance) AddGameParameters(p, *gd);
    return p;
}

void AnalyticsManager::LogPurchase(const std::string& sku, double price, const std::string& currency,
                                   const std::string& receipt) {
    Log::Info("LOG PURCHASE: sku: " + sku + " currency: " + currency + " price: " + AN::NumberText::General(price, 15) +
              " receipt " + receipt);
    AN::Analytics::LogPurchase(sku, price, currency, receipt);
}

void AnalyticsManager::LogAttribution() {
    Log::Info("Logging Attribution");
    std::string data = platform::AttributionService::Instance
                           ? platform::AttributionService::Instance->AttributionData()
                           : std::string();
    Log::Info(data);
    if (!data.empty()) AN::Analytics::LogEvent("attribution", AN::Parameters{{"data", data}});
}

AnalyticsManager::CallCost AnalyticsManager::LogEventCost() {
    return {gLogEventCalls.load(std::memory_order_relaxed), gLogEventNanoseconds.load(std::memory_order_relaxed)};
}

int AnalyticsManager::ABGroup(const std::string& testName) {
    if (!AN::Analytics::IsInitialised()) return 0;
    return std::max(0, AN::Analytics::GetGroupForABTest(testName));
}

} // namespace orrivex::analytics
