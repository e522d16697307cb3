#include "analytics/game/AnalyticsManager.h"

#include "analytics/client/Analytics.h"
#include "analytics/client/NumberText.h"
#include "core/data/GameDataController.h"
#include "core/data/JsonDateTime.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/AttributionService.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>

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
        // Only the game's numbers are taken here; their texts are made with the event's (mostly on the
        // client's text maker). The numbers' room comes back with another event's.
        thread_local AN::LateParameters game{&FillGameParameters, &GameParameterKeys(), {}};
        CaptureGameNumbers(game.data, *gd);
        AN::Analytics::LogEventWhenReady(eventName, std::move(parameters), game);
    } else {
        AN::Analytics::LogEventWhenReady(eventName, std::move(parameters));
    }
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
    gLogEventNanoseconds.fetch_add(uint64_t(spent), std::memory_order_relaxed);
    gLogEventCalls.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The game's numbers as an event sees them, followed in the captured bytes by the ballistas' levels:
// mergeCount of the merge area's, then platformCount of the platform's, each an int32_t.
struct GameNumbers {
    int32_t maxMergeLevel = 0;
    int32_t playerLevel = 0;
    int32_t enemyLevel = 0;
    int32_t prestigeCount = 0;
    float sessionDuration = 0;
    float lifetimeActiveDuration = 0;
    float prestigeActiveDuration = 0;
    bool haveClock = false;
    int64_t utcNowTicks = 0;               // the wall clock's time when the event happened
    int64_t firstLifetimePlayFileTime = 0; // the saved times as they are stored
    int64_t firstCurrentPrestigePlayFileTime = 0;
    uint32_t mergeCount = 0;
    uint32_t platformCount = 0;
};

void AppendLevels(std::vector<unsigned char>& out, const GameDataController& gd, bool mergeArea, uint32_t& count) {
    for (const auto& w : gd.Saved().WeaponList) {
        if (w->IsOnPlatform() == mergeArea) continue;
        const core::data::WeaponData* type = gd.staticData.GetWeaponDataByTypeId(w->typeId);
        const int32_t level = type ? type->level : w->typeId + 1;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&level);
        out.insert(out.end(), bytes, bytes + sizeof level);
        ++count;
    }
}

void AppendLevelText(std::string& out, const unsigned char* levels, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        int32_t level = 0;
        std::memcpy(&level, levels + size_t(i) * sizeof level, sizeof level);
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, level);
        out.append(digits, written.ptr);
        out += ", ";
    }
}

} // namespace

const std::vector<std::string>& AnalyticsManager::GameParameterKeys() {
    static const std::vector<std::string> keys{
        "maxMergeLevel",
        "playerLevel",
        "enemyLevel",
        "sessionDuration",
        "lifetimeActiveDuration",
        "lifetimeTotalDuration",
        "prestigeActiveDuration",
        "prestigeTotalDuration",
        "prestigeCount",
        "weaponsAtMergeArea",
        "weaponsAtPlatformArea",
    };
    return keys;
}

void AnalyticsManager::CaptureGameNumbers(std::vector<unsigned char>& out, const GameDataController& gd) {
    const auto& save = gd.Saved();
    const auto& times = save.analyticsData;
    GameNumbers n;
    n.maxMergeLevel = int32_t(save.playerData.maxMergeLevel);
    n.playerLevel = int32_t(save.playerData.playerLevel);
    n.enemyLevel = int32_t(save.enemyData.enemyLevel);
    n.prestigeCount = int32_t(save.persistentPlayerData.prestigeCount);
    n.sessionDuration = float(gd.sessionData.realtimeSinceStartup);
    n.lifetimeActiveDuration = float(times.lifetimeActiveDuration);
    n.prestigeActiveDuration = float(times.currentPrestigeActiveDuration);
    if (auto* clock = engine::WallClock::Instance) {
        n.haveClock = true;
        n.utcNowTicks = clock->UtcNow().Ticks();
        n.firstLifetimePlayFileTime = times.firstLifetimePlayTime.value;
        n.firstCurrentPrestigePlayFileTime = times.firstCurrentPrestigePlayTime.value;
    }
    out.resize(sizeof n);
    AppendLevels(out, gd, true, n.mergeCount);
    AppendLevels(out, gd, false, n.platformCount);
    std::memcpy(out.data(), &n, sizeof n);
}

void AnalyticsManager::FillGameParameters(const std::vector<unsigned char>& data, AN::Parameters& p) {
    GameNumbers n;
    if (data.size() < sizeof n) return;
    std::memcpy(&n, data.data(), sizeof n);
    if (data.size() < sizeof n + (size_t(n.mergeCount) + n.platformCount) * sizeof(int32_t)) return;
    // The total durations count from the first play to the local time of the event, as the saved
    // times are local.
    double lifetimeTotal = 0.0, prestigeTotal = 0.0;
    if (n.haveClock) {
        const engine::DateTime now = engine::DateTime(n.utcNowTicks, engine::DateTimeKind::Utc).ToLocalTime();
        lifetimeTotal = (now - core::util::JsonDateTime(n.firstLifetimePlayFileTime)).TotalSeconds();
        prestigeTotal = (now - core::util::JsonDateTime(n.firstCurrentPrestigePlayFileTime)).TotalSeconds();
    }
    // A map that held them already (the kept map) has each where it is set here: looked at first.
    const size_t at = p.Size() >= GameParameterCount ? p.Size() - GameParameterCount : p.Size();
    p.Reserve(at + GameParameterCount);
    p.SetAt(at + 0, "maxMergeLevel", n.maxMergeLevel);
    p.SetAt(at + 1, "playerLevel", n.playerLevel);
    p.SetAt(at + 2, "enemyLevel", n.enemyLevel);
    p.SetAt(at + 3, "sessionDuration", n.sessionDuration);
    p.SetAt(at + 4, "lifetimeActiveDuration", n.lifetimeActiveDuration);
    p.SetAt(at + 5, "lifetimeTotalDuration", lifetimeTotal);
    p.SetAt(at + 6, "prestigeActiveDuration", n.prestigeActiveDuration);
    p.SetAt(at + 7, "prestigeTotalDuration", prestigeTotal);
    p.SetAt(at + 8, "prestigeCount", n.prestigeCount);
    // The levels are written over the last event's text in place, without a new text each time.
    const unsigned char* levels = data.data() + sizeof n;
    size_t index = at + 9;
    for (const auto& [key, count] :
         {std::pair{"weaponsAtMergeArea", n.mergeCount}, std::pair{"weaponsAtPlatformArea", n.platformCount}}) {
        AN::Value* value = p.FindAt(index++, key);
        auto* text = value ? std::get_if<std::string>(value) : nullptr;
        if (!text) {
            std::string made;
            AppendLevelText(made, levels, count);
            p.Set(key, std::move(made));
        } else {
            text->clear();
            AppendLevelText(*text, levels, count);
        }
        levels += size_t(count) * sizeof(int32_t);
    }
}

void AnalyticsManager::AddGameParameters(AN::Parameters& p, const GameDataController& gd) {
    std::vector<unsigned char> numbers;
    CaptureGameNumbers(numbers, gd);
    FillGameParameters(numbers, p);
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
