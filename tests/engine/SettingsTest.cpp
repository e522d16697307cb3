// The build settings file: a bad file of any kind is refused with one line and changes nothing; the
// readers answer their fallback for values of the wrong kind or outside their range.
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace orrivex::engine;
namespace fs = std::filesystem;

TEST(Settings, ABadFileIsRefusedWithOneLineAndChangesNothing) {
    // Far deeper than the limit, enough to exhaust the stack of a reader that recursed once for
    // each level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same depth made of objects, since the limit must count both kinds of nesting.
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "{\"a\":";
        return text + "1" + std::string(100000, '}');
    }();
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {R"({"windowWidth": 1e400})", "is not valid JSON"},
        {R"({"a": -1e400})", "is not valid JSON"},
        {"{\"a\":\n  nope}", "is not valid JSON"},
        {"[1, 2]", "must hold a JSON object"},
        {"", "is not valid JSON"},
        {deep, "nests deeper than 64 levels"},
        {"{\"x\":" + deep + "}", "nests deeper than 64 levels"},
        {deepObjects, "nests deeper than 64 levels"},
        {"{\"a\": \"\xFF\"}", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        // Fresh settings with a known value for each case, so a partly merged file would show in
        // the last check.
        Settings settings(nlohmann::json{{"windowWidth", 540}});
        const auto problem = settings.MergeText(c.text, "s.json");
        // The result is empty on success and holds the message on failure. The assert guards the
        // dereferences below.
        ASSERT_TRUE(problem) << c.text.substr(0, 40);
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
        EXPECT_NE(problem->find("s.json"), std::string::npos) << *problem;
        // Holds even for the input that has a line break of its own in front of the error.
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
        EXPECT_EQ(settings.GetInt("windowWidth"), 540);
    }
    // Nesting up to the limit is fine, also through a file.
    const fs::path file = fs::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()) + ".json");
    // One object around 62 arrays makes 63 nested containers, within the 64 allowed. The temporary
    // stream closes at the end of the statement, so the text is on disk before it is read.
    std::ofstream(file) << "{\"a\":" << std::string(62, '[') << std::string(62, ']') << ", \"windowWidth\": 600}";
    Settings settings;
    EXPECT_FALSE(settings.MergeFile(file));
    EXPECT_EQ(settings.GetInt("windowWidth"), 600);
    fs::remove(file);
}

TEST(Settings, NumbersOutsideAReadersRangeGiveItsFallback) {
    Settings settings(nlohmann::json::parse(
        R"({"big": 1e30, "small": -1e30, "wide": 4294967296, "fraction": 540.7, "negative": -3, "text": "7"})"));
    struct Case {
        // The value 4294967296 is 2 to the 32nd, which a plain narrowing to 32 bits would turn
        // into 0. The fraction 540.7 is cut to 540, not rounded up, and the string "7" is not
        // converted.
        const char* key;
        int expected;
    } cases[] = {{"big", 9},       {"small", 9}, {"wide", 9},   {"fraction", 540},
                 {"negative", -3}, {"text", 9},  {"missing", 9}};
    // No value in the file reads as 9, so a 9 can only be the fallback.
    for (const auto& c : cases) EXPECT_EQ(settings.GetInt(c.key, 9), c.expected) << c.key;
    // The range belongs to the reader, not the value: what GetInt refuses is still a good double.
    EXPECT_DOUBLE_EQ(settings.GetDouble("big", 0.0), 1e30);
}
