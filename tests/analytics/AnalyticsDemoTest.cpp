// The analytics test scene: a fresh installation on every start, the five groups in the log, and what
// its buttons do.
#include "analytics/AnalyticsFixture.h"
#include "debug/analytics_demo/AnalyticsDemo.h"
#include "debug/analytics_demo/AnalyticsDemoScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

using namespace orrivex::analytics::test;
using AN::Analytics;
using engine::LogCapture;
using engine::LogLevel;

// Runs the real demo scene on the fixture's runtime and works its buttons by object name.
class AnalyticsDemoScene : public AnalyticsTest {
protected:
    // One frame is run after building, so callers find a scene that has been through its first
    // update.
    orrivex::debug::AnalyticsDemo& Start() {
        auto& demo = orrivex::debug::BuildAnalyticsDemoScene(*rt);
        Frames(1);
        return demo;
    }
    // Invokes the handler directly, with no pointer or layout involved. A failed ASSERT leaves
    // only this helper, so the test itself goes on.
    void Click(const char* name) {
        auto* object = rt->scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
};

TEST_F(AnalyticsDemoScene, EveryStartIsANewInstallationWithItsGroupsInTheLog) {
    // Leftovers of an earlier installation. "install" is still expected below, so the scene must
    // not go by this mark.
    prefs->SetInt("INSTALL_LOGGED", 1);
    prefs->SetFloat("abr_a", 0.25f);
    LogCapture log;
    Start();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
    EXPECT_EQ(Keys(Pending()[0]),
              (std::vector<std::string>{"type", "time", "sid", "app_id", "version", "os", "os_version", "udid", "ab_a",
                                        "ab_b", "ab_c", "ab_d", "ab_e"}));
    EXPECT_EQ(Analytics::CurrentSettings().LogLevel, AN::LogLevel::DEBUG);

    // "start", then the groups of a to e in order, each 0 or 1.
    std::vector<std::string> after;
    // Only bare "0" and "1" lines after "start" count, so other log lines in between do no harm;
    // the size check then demands exactly five.
    bool started = false;
    for (const auto& line : log.Lines()) {
        if (line.text == "start") started = true;
        else if (started && (line.text == "0" || line.text == "1")) after.push_back(line.text);
    }
    ASSERT_EQ(after.size(), 5u);
    // Index 0 stands for "ab_a" and 4 for "ab_e", so each logged group must equal the one sent
    // with the install event.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(after[size_t(i)], std::to_string(Pending()[0]["ab_" + std::string(1, char('a' + i))].get<int>()));
}

TEST_F(AnalyticsDemoScene, ButtonsSetPropertiesLogAButtonEventAndClearThePreferences) {
    auto& demo = Start();
    Click("SetUserProperty");
    Click("Log Sample Event");
    Click("AB Grubu");
    EXPECT_EQ(Pending().back()["type"], "button");
    EXPECT_EQ(Pending().back()["screen_name"], "demo");
    EXPECT_EQ(Pending().back()["button"], "abtestbutton");
    // These compare the text as written in the event, so the digits of a number and the quotes
    // around a string are checked as well.
    EXPECT_EQ(LastMemberText("a"), "430003.333");
    EXPECT_EQ(LastMemberText("b"), "64333333");
    EXPECT_EQ(LastMemberText("c"), "41333333");
    EXPECT_EQ(LastMemberText("d"), "\"saf\"");
    // The property keeps its integer type in the store, not just its printed digits.
    EXPECT_EQ(*Analytics::UserProperties().Find("b"), AN::Value(int32_t(64333333)));

    Click("DELETE PREFS");
    EXPECT_FALSE(prefs->HasKey("INSTALL_LOGGED"));

    LogCapture log;
    // The answer comes only now, after the preferences were cleared, and must still reach both the
    // log and the label.
    platform.Deliver("ad-7");
    Frames(1);
    EXPECT_TRUE(log.Contains("Advertising ID Received: ad-7", LogLevel::Info));
    EXPECT_EQ(demo.IdfaLabel->text, "IDFA: ad-7");
}
