// What an event carries and in which order, as the collector receives it.
#include "analytics/AnalyticsFixture.h"

#include <cmath>
#include <limits>

using namespace orrivex::analytics::test;
using AN::Analytics;
using AN::Parameters;
using AN::Value;
using engine::LogCapture;
using engine::LogLevel;

namespace {
// The eight members every event here starts with, in wire order. The tests append what they expect
// after them and compare whole vectors, so a missing, extra or misplaced member fails alike.
const std::vector<std::string> DefaultKeys = {"type", "time", "sid", "app_id", "version", "os", "os_version", "udid"};

// Takes the first list by value, so the shared DefaultKeys stays unchanged while its copy grows.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

class AnalyticsEvents : public AnalyticsTest {};

// INSTALL_LOGGED in the preferences decides whether a start logs "install", while the pending list
// is carried over in its own file. The second start therefore adds one entry to the two it finds,
// giving three.
TEST_F(AnalyticsEvents, FirstStartLogsInstallThenSessionStartAndLaterStartsOnlySessionStart) {
    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
    EXPECT_EQ(prefs->GetInt("INSTALL_LOGGED"), 1);
    std::string firstSession = Analytics::SessionId();
    // Quitting writes the pending list to disk, which is what the next start continues from.
    rt->Quit();

    Restart();
    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start", "session_start"}));
    EXPECT_NE(Analytics::SessionId(), firstSession);
    rt->Quit();

    Restart();
    // Clearing the preferences removes the flag, so this start logs "install" again. Only the last
    // two entries are checked, because events of earlier starts may still stand before them.
    prefs->DeleteAll();
    Init();
    EXPECT_EQ(PendingTypes().back(), "session_start");
    EXPECT_EQ(PendingTypes().at(PendingTypes().size() - 2), "install");
}

// Neither a second Init nor a direct Build may start another session: the list stays at one pair
// of events and the advertising id is requested once.
TEST_F(AnalyticsEvents, InitRunsOnceAndPutsTheClientOnASceneObject) {
    Init();
    Init();
    Analytics::Builder().Build();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
    auto* object = rt->scene.Find("OrrivexAnalytics");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(platform.advertisingIdRequests, 1);
}

// Compares the whole text, so member order, number format, escaping and the absence of spaces all
// count. That works only because the clock and device values are fixed; the session id is new for
// each start and is read back instead.
TEST_F(AnalyticsEvents, EventTextIsExactToTheLetter) {
    // The stored draws must be in place before Init, or the groups would vary between runs. Here
    // 0.1 against a share of 0.2 with one group gives group 1, and 0.5 against a share of 1.0 with
    // three groups gives group 2, as the expected text shows.
    prefs->SetFloat("abr_optimalPrice", 0.1f);
    prefs->SetFloat("abr_adBonusInterval", 0.5f);
    Init(AN::LogLevel::DEBUG, {AN::ABTest(0.2f, "optimalPrice", 1), AN::ABTest(1.0f, "adBonusInterval", 3)});
    Analytics::SetUserID("u-7");
    LogCapture log;
    Analytics::LogEvent("wavePassed", Parameters{{"tapCount", 7}, {"source", std::string("main\"Screen")}});

    std::string expected = "{\"type\":\"wavePassed\",\"time\":1799143200000,\"sid\":\"" + Analytics::SessionId() +
                           "\",\"app_id\":\"com.orrivex.brackenly\",\"version\":\"1.2.3\",\"os\":\"android\","
                           "\"os_version\":33,\"udid\":\"device-1\",\"ab_optimalPrice\":1,\"ab_adBonusInterval\":2,"
                           "\"user_id\":\"u-7\",\"tapCount\":7,\"source\":\"main\\\"Screen\"}";
    EXPECT_EQ(Analytics::PendingEvents().back(), expected);
    EXPECT_TRUE(log.Contains(expected, LogLevel::Info)) << "the debug level writes every event";

    // The session id is 32 lowercase hexadecimal digits without dashes.
    const std::string& sid = Analytics::SessionId();
    EXPECT_EQ(sid.size(), 32u);
    EXPECT_EQ(sid.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(AnalyticsEvents, MembersComeInTheirSourcesOrder) {
    // The names in each source are deliberately out of alphabetical order ("b" before "a", "zeta"
    // before "alpha", "z" before "m"), so a container that sorts its keys would fail the check.
    Init(AN::LogLevel::DEBUG, {AN::ABTest(0.5f, "b", 1), AN::ABTest(0.5f, "a", 1)});
    Analytics::SetUserProperty("zeta", 1);
    Analytics::SetUserProperty("alpha", 2.5);
    Analytics::LogEvent("e", Parameters{{"z", 1}, {"m", 2}, {"a", 3}});
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"ab_b", "ab_a", "zeta", "alpha", "z", "m", "a"}));
    // Events logged before the properties existed keep what they had.
    EXPECT_EQ(Keys(Pending().front()), Concat(DefaultKeys, {"ab_b", "ab_a"}));
}

// Sources apply in the order defaults, A/B groups, user properties, event parameters. A later one
// with the same key changes the value but not the position: "type" and "time" stay first and
// second, and no key appears twice.
TEST_F(AnalyticsEvents, LaterSourcesReplaceEarlierMembersInPlace) {
    // Initial properties have to be set before Init. This route accepts an "ab_" key, whereas
    // SetUserProperty refuses one.
    AN::Analytics::Builder().GetSettings().InitProperties().Set("ab_a", std::string("from a property"));
    Init(AN::LogLevel::DEBUG, {AN::ABTest(0.5f, "a", 1)});
    Analytics::LogEvent("e", Parameters{{"type", std::string("custom")}, {"time", 5}});
    auto event = Pending().back();
    EXPECT_EQ(Keys(event), Concat(DefaultKeys, {"ab_a"}));
    EXPECT_EQ(event["type"], "custom");
    EXPECT_EQ(event["time"], 5);
    EXPECT_EQ(event["ab_a"], "from a property");
}

TEST_F(AnalyticsEvents, RefusedKeysAreLeftOutAndReported) {
    Init();
    LogCapture log;
    Parameters parameters{{"a", 1}, {"ab_x", 2}, {"b", 3}};
    // One refused key costs only that member: "a" and "b" are still sent, and the filtering must
    // not touch the caller's map.
    Analytics::LogEvent("e", parameters);
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"a", "b"}));
    EXPECT_TRUE(log.Contains("PROHIBITED ANALYTICS KEY: ab_x, RESERVED FOR AB TESTS", LogLevel::Error));
    EXPECT_EQ(parameters.Size(), 3u) << "the caller's map is not changed";

    Analytics::SetUserProperty("ab_y", 1);
    EXPECT_FALSE(Analytics::UserProperties().Contains("ab_y"));
    EXPECT_TRUE(log.Contains("PROHIBITED ANALYTICS KEY: ab_y, RESERVED FOR AB TESTS", LogLevel::Error));
}

TEST_F(AnalyticsEvents, ValuesOfOtherKindsAreLeftOutButTheEventIsKept) {
    Init();
    LogCapture log;
    // A bool is reported with its .NET type name, but an empty value is dropped without a log
    // line.
    Analytics::LogEvent("e", Parameters{{"flag", true}, {"missing", std::monostate{}}, {"k", 1}});
    EXPECT_EQ(Pending().back()["type"], "e");
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"k"}));
    EXPECT_TRUE(log.Contains("Analytics property : flag has invalid type of: System.Boolean", LogLevel::Error));
    EXPECT_FALSE(Mentions(log, "missing"));
}

// Floats are rounded to seven significant digits, so 12345678 becomes 12345680. Doubles and 64-bit
// integers are rounded to fifteen, so 0.1 + 0.2 reads 0.3, while the 13 digits of 1799143200000
// stay whole. Decimals lose trailing zeros, an enum is sent as its quoted name rather than its
// number, and negative zero loses its sign.
TEST_F(AnalyticsEvents, ValuesReachTheWireInTheCollectorsNumberFormat) {
    Init();
    auto decimal = [](const char* text) { return Value(*AN::Decimal::FromText(text)); };
    struct Case {
        Value value;
        std::string text;
    } cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {12345678.0f, "12345680"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {double(0.1f), "0.100000001490116"},
        {0.1 + 0.2, "0.3"},
        {int64_t(123456789012345678), "1.23456789012346E+17"},
        {int64_t(1799143200000), "1799143200000"},
        {int32_t(-2147483647 - 1), "-2147483648"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {-0.0, "0"},
        {decimal("12.50"), "12.5"},
        {decimal("0.00001"), "1E-05"},
        {decimal("-79228162514264337593543950335"), "-7.92281625142643E+28"},
        {AN::EnumValue{"EnemyGold",
                       {"orrivex.BonusAdType", "Brackenly", orrivex::engine::nrbf::PrimitiveType::Int32, 2}},
         "\"EnemyGold\""},
        {std::string("q\"b\\t\t\x01"), R"("q\"b\\t\t\u0001")"},
    };
    // The raw text is compared because parsing would hide the difference between 1E-05 and
    // 0.00001, and NaN and Infinity are not valid JSON. The value under test is the event's only
    // parameter and so its last member.
    for (const auto& c : cases) {
        Analytics::LogEvent("v", Parameters{{"v", c.value}});
        EXPECT_EQ(LastMemberText("v"), c.text) << c.text;
    }
}

TEST_F(AnalyticsEvents, ScreenButtonAndPurchaseCarryTheirOwnMembers) {
    Init();
    Analytics::LogScreen("store");
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"screen_name"}));
    EXPECT_EQ(Pending().back()["type"], "screen");

    Analytics::LogButton("store", "close");
    EXPECT_EQ(Pending().back()["type"], "button");
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"screen_name", "button"}));

    Analytics::LogPurchase("stonevale.small", 0.99, "EUR", "r1");
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"sku", "price", "currency", "receipt"}));
    EXPECT_EQ(LastMemberText("price"), "0.99");

    // The caller's map goes over the purchase's own members: "price" turns from 0.99 to 1.5 in its
    // old place, "ab_q" is refused, and "extra" is appended.
    Analytics::LogPurchase("stonevale.small", 0.99, "EUR", "r1", Parameters{{"price", 1.5}, {"ab_q", 1}, {"extra", 2}});
    EXPECT_EQ(Keys(Pending().back()), Concat(DefaultKeys, {"sku", "price", "currency", "receipt", "extra"}));
    EXPECT_EQ(LastMemberText("price"), "1.5");
}

// Early calls are dropped with an error, not queued. Init afterwards finds nothing to add to its
// own two events, and no properties file has been created.
TEST_F(AnalyticsEvents, NothingIsRecordedBeforeInit) {
    LogCapture log;
    Analytics::LogEvent("early");
    Analytics::SetUserProperty("k", 1);
    EXPECT_TRUE(Analytics::PendingEvents().empty());
    EXPECT_TRUE(log.Contains("Please initialise Analytics first", LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(FilePath("ox_an_us")));
    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
}

TEST_F(AnalyticsEvents, AndroidApiLevelIsAskedOnceWhenKnown) {
    Init();
    Analytics::LogEvent("a");
    // Three events exist by now, install, session_start and "a", yet the platform was read once.
    EXPECT_EQ(platform.apiLevelReads, 1);
    EXPECT_EQ(Pending().back()["os_version"], 33);
}

TEST_F(AnalyticsEvents, UnknownTestNameGivesMinusOne) {
    Init(AN::LogLevel::DEBUG, {AN::ABTest(0.5f, "a", 1)});
    LogCapture log;
    EXPECT_EQ(Analytics::GetGroupForABTest("nope"), -1);
    EXPECT_TRUE(log.Contains("AB Test not found: nope", LogLevel::Error));
    // No stored draw fixes the group here, so both 0 and 1 are valid. What matters is that events
    // carry the same group that the lookup returns.
    int group = Analytics::GetGroupForABTest("a");
    EXPECT_TRUE(group == 0 || group == 1);
    EXPECT_EQ(Pending().back()["ab_a"], group);
}

// Which messages each level lets through.
TEST_F(AnalyticsEvents, LogLevelDecidesWhatReachesTheDebugLog) {
    struct Case {
        AN::LogLevel level;
        bool eventText, errors, warnings;
    } cases[] = {
        {AN::LogLevel::DEBUG, true, true, true},
        {AN::LogLevel::WARNING, false, true, true},
        {AN::LogLevel::ERROR, false, true, false},
        {AN::LogLevel::FATAL, false, false, false},
    };
    for (const auto& c : cases) {
        // Each level begins with a new start and cleared preferences, and its own capture, so
        // lines from the previous level cannot satisfy a check.
        Restart();
        prefs->DeleteAll();
        LogCapture log;
        Init(c.level);
        // The probe provokes two errors at once, a reserved key and a value of a refused kind; the
        // unknown test name below adds a third.
        Analytics::LogEvent("probe", Parameters{{"ab_k", 1}, {"flag", false}});
        Analytics::GetGroupForABTest("none");
        // Gives the client time to send its request, so that the next line has one to answer with
        // a failure.
        RunUntilTime(3.5f);
        http.FailWithStatus(500, "HTTP/1.1 500 Internal Server Error");

        int level = int(c.level);
        EXPECT_EQ(Mentions(log, "\"type\":\"probe\"", LogLevel::Info), c.eventText) << level;
        EXPECT_EQ(Mentions(log, "APIRequest: [", LogLevel::Info), c.eventText) << level;
        EXPECT_EQ(Mentions(log, "PROHIBITED ANALYTICS KEY: ab_k", LogLevel::Error), c.errors) << level;
        EXPECT_EQ(log.Contains("Analytics property : flag has invalid type of: System.Boolean", LogLevel::Error),
                  c.errors)
            << level;
        EXPECT_EQ(log.Contains("AB Test not found: none", LogLevel::Error), c.errors) << level;
        EXPECT_EQ(log.Contains("API ERROR: HTTP/1.1 500 Internal Server Error", LogLevel::Warning), c.warnings)
            << level;
    }
}

// The game's values travel as a second map set over the event's own; each event must read as the
// two maps merged into one would, and log the same lines, whichever way the client writes it.
TEST_F(AnalyticsEvents, ASecondMapReadsAsTheTwoMerged) {
    // The DEBUG level matters: event texts are logged too, so comparing log lines covers them as
    // well as the errors.
    Init(AN::LogLevel::DEBUG, {AN::ABTest(0.5f, "a", 1)});
    Analytics::SetUserProperty("level", 4);
    struct Case {
        const char* what;
        Parameters own;
        Parameters more;
    } cases[] = {
        {"apart", {{"tapCount", 7}}, {{"enemyLevel", 141}, {"sessionDuration", 12.5f}}},
        {"a key of both", {{"enemyLevel", 1}, {"a", 2}}, {{"x", 3}, {"enemyLevel", 141}}},
        {"a user property", {{"a", 1}}, {{"level", 9}}},
        {"a default", {{"a", 1}}, {{"sid", std::string("other")}}},
        {"the event's type", {}, {{"type", std::string("custom")}}},
        {"an A/B group", {{"a", 1}}, {{"ab_a", 5}}},
        {"a bool", {{"flag", true}, {"a", 1}}, {{"b", 2.25}}},
        {"an empty own value", {{"b", std::monostate{}}, {"a", 1}}, {{"b", 2}}},
        {"an empty value over it", {{"b", 1}, {"a", 1}}, {{"b", std::monostate{}}}},
        {"nothing", {}, {}},
    };
    // The capture lives only for one call, so each list holds the lines of that call alone. Only
    // the texts are kept, not their levels.
    auto linesOf = [](auto log) {
        LogCapture capture;
        log();
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines()) lines.push_back(line.text);
        return lines;
    };
    for (auto& c : cases) {
        // Builds the reference by setting the second map over the first. For "a key of both" this
        // gives enemyLevel 141, a 2 and x 3. An empty value set over b 1 removes the member from
        // the event instead of letting the 1 show through.
        Parameters merged = c.own;
        for (const auto& [key, value] : c.more) merged.Set(key, value);
        const auto oneLines = linesOf([&] { Analytics::LogEvent("e", merged); });
        // Copied before the second call, which adds a new last event. Both texts contain the time,
        // so the clock must not move between the two calls.
        const std::string one = Analytics::PendingEvents().back();
        const auto twoLines = linesOf([&] { Analytics::LogEventWhenReady("e", c.own, c.more); });
        EXPECT_EQ(Analytics::PendingEvents().back(), one) << c.what;
        EXPECT_EQ(twoLines, oneLines) << c.what;
    }
    // A user property set between events reaches the next one.
    Analytics::SetUserProperty("level", 5);
    // The property was 4 during the cases above. A client that reused text prepared from the old
    // value would still send 4 here.
    Analytics::LogEventWhenReady("e", {}, Parameters{{"a", 1}});
    EXPECT_EQ(Pending().back()["level"], 5);
}
