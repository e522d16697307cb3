/*
 * Runs a table of addresses through the opener and checks three things for each: the returned
 * value, the command passed to the launcher, and the entry added to opened_urls.json. An address
 * is launched only when the launchBrowser setting is on and it is a well-formed web address;
 * otherwise it is just recorded and OpenUrl returns false.
 */
#include "PlatformTest.h"

#include "platform/DesktopUrlOpener.h"

namespace orrivex::platform::test {
namespace {

TEST_F(PlatformTest, OpenUrlRecordsEveryAddressAndHandsOnlyWebAddressesToTheBrowser) {
    struct Case {
        const char* url;
        bool launchBrowser;
        bool launched;
        const char* action;
    };
    const Case cases[] = {
        {"market://details?id=com.orrivex.brackenly", true, false, "recorded"},
        {"https://example.org/brackenly", false, false, "recorded"},
        {"https://example.org/brackenly", true, true, "launched"},
        {"http://example.org/a b", true, false, "recorded"},
        {"https://;rm -rf ~", true, false, "recorded"},
        {"javascript:alert(1)", true, false, "recorded"},
    };
    std::vector<std::vector<std::string>> launches;
    // Takes the place of starting a process: it keeps the argument list and reports success, so no
    // browser opens during the test.
    auto launcher = [&](const std::vector<std::string>& argv) {
        launches.push_back(argv);
        return true;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.url);
        settings = engine::Settings();
        settings.Merge(nlohmann::json{{"openUrl", {{"launchBrowser", c.launchBrowser}}}});
        launches.clear();
        DesktopUrlOpener opener(Context(), launcher);
        EXPECT_EQ(opener.OpenUrl(c.url), c.launched);
        // The address must be an argument of its own, not part of a shell command line.
        if (c.launched) EXPECT_EQ(launches, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        else EXPECT_TRUE(launches.empty());
        const Record file = ReadRecord("opened_urls.json");
        ASSERT_EQ(file["opened"].size(), i + 1) << "earlier runs' entries are kept";
        EXPECT_EQ(file["opened"][i]["url"], c.url);
        EXPECT_EQ(file["opened"][i]["action"], c.action);
    }
}

} // namespace
} // namespace orrivex::platform::test
