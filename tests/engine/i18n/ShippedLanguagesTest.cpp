// The translations that ship: every language loads cleanly, carries the same terms with the same
// parameters, and has every term the game's code asks for, including the terms built from the
// balancing document's ids.
#include "engine/Log.h"
#include "engine/i18n/LocalizationManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace orrivex::engine::test {
using namespace engine;
namespace fs = std::filesystem;

namespace {

// Both paths are macros set by the build, so the tests read the real assets and sources wherever
// they are run from.
const fs::path AssetsDir{BRACKENLY_ASSETS_DIR};
const fs::path SourceDir = fs::path(BRACKENLY_SOURCE_DIR) / "src";

// A file that cannot be opened gives an empty string rather than an error. Callers that parse the
// result as JSON still fail, since empty input is not valid JSON.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects the names between braces as a set, so neither order nor repetition counts: "{Num} of
// {Num}" gives just Num, and a translation is free to move its parameters around. Braces with a
// space or nothing inside are plain text, as they are for ApplyParameters.
std::set<std::string> ParametersOf(const std::string& text) {
    static const std::regex parameter(R"(\{([A-Za-z0-9_]+)\})");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), parameter), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

// Term literals handed to the localisation calls in the code: SetTerm(label, "Speed", true),
// GetTranslation("Coins"), Translate("ErrorNoSpace"), a Localize's term = "...". A literal that is
// only the start of a term ("Ach" + name) is checked through the data instead.
std::map<std::string, std::string> TermsUsedInCode() {
    // Captures the first string literal of the call, after at most one other argument that has no
    // parentheses, commas or quotes in it: SetTerm(label, "Speed", true) skips label and gives
    // Speed. A comma or closing parenthesis must follow the literal, which is what leaves out
    // "Ach" + name.
    static const std::regex call(
        R"re(\b(?:\w*Term|Translate|GetTranslation|TryGetTranslation|Localized)\s*\(\s*(?:[^(),"]*,\s*)?"([A-Za-z][A-Za-z0-9_]*)"\s*[,)])re");
    // The semicolon right after the literal keeps out terms that are put together with +, and a
    // comparison with == does not match either.
    static const std::regex assignment(R"re(\bterm\s*=\s*"([A-Za-z][A-Za-z0-9_]*)"\s*;)re");
    // The layout helpers: TermLabel(factory, parent, "ObjectName", "Term", ...) and a screen frame's title,
    // NewScreenFrame(layout, "ScreenName", insets, "Term").
    static const std::regex termLabel(R"re(\bTermLabel\s*\([^;"]*"[^"]*"\s*,\s*"([A-Za-z][A-Za-z0-9_]*)"\s*[,)])re");
    // The greedy part runs as far as it can, so the literal captured is the last one, directly
    // before a closing parenthesis: the title and not the screen's name.
    static const std::regex frameTitle(R"re(\bNewScreenFrame\s*\([^;]*"([A-Za-z][A-Za-z0-9_]*)"\s*\))re");
    std::map<std::string, std::string> terms; // term -> a file that uses it
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // Only the name of the folder directly above the file is compared, so sources in a
        // subfolder of i18n would be scanned.
        if (entry.path().parent_path().filename() == "i18n") continue; // the package itself
        // Line by line, and only lines that can hold such a call: the regular expressions are slow.
        std::istringstream text(ReadAll(entry.path()));
        // A call is seen only if its name and its literal stand on the same line.
        for (std::string line; std::getline(text, line);) {
            if (line.find('"') == std::string::npos) continue;
            // This filter has to let through whatever the patterns below can match: "Translat"
            // covers both Translate and GetTranslation, and "Term" covers SetTerm and TermLabel. A
            // new pattern for another name needs its word added here, or its lines are skipped
            // without notice.
            if (line.find("Term") == std::string::npos && line.find("term") == std::string::npos &&
                line.find("Translat") == std::string::npos && line.find("Localized") == std::string::npos &&
                line.find("ScreenFrame") == std::string::npos)
                continue;
            // A line is tried against all four patterns. emplace keeps the first entry for a term,
            // so one used in several files is reported with the file met first.
            for (const auto* pattern : {&call, &assignment, &termLabel, &frameTitle})
                for (std::sregex_iterator it(line.begin(), line.end(), *pattern), end; it != end; ++it)
                    terms.emplace((*it)[1], fs::relative(entry.path(), SourceDir).string());
        }
    }
    return terms;
}

// Loads the shipped language folder anew for each test. The log is captured only during the load,
// so the number of errors is kept in a field for the test that checks it.
class ShippedLanguages : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture log;
        loaded = manager.LoadFolder(AssetsDir / "i18n");
        errors = log.Count(LogLevel::Error);
    }
    LocalizationManager manager;
    int loaded = 0;
    int errors = 0;
};

} // namespace

TEST_F(ShippedLanguages, EnglishAndGermanLoadCleanlyEachNamedInItsOwnLanguage) {
    EXPECT_EQ(errors, 0);
    ASSERT_GE(loaded, 2);
    const auto languages = manager.GetAllLanguages();
    // Asserted rather than expected, because the next check indexes the list.
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages[0], "English");
    EXPECT_EQ(manager.CurrentLanguage(), "English");
    EXPECT_EQ(manager.GetTranslation("NativeLanguage", "English"), "English");
    EXPECT_EQ(manager.GetTranslation("NativeLanguage", "German"), "Deutsch");
    EXPECT_TRUE(manager.HasLanguage("de-DE"));
    EXPECT_TRUE(manager.HasLanguage("en-GB"));
}

TEST_F(ShippedLanguages, EveryLanguageHasTheSameTermsWithTheSameParameters) {
    // The first language in order serves as the reference. Passing false includes disabled
    // languages, so they have to be complete as well.
    const std::string reference = manager.GetAllLanguages(false).front();
    // The files are also read directly, by language name, so a file must be called after the name
    // inside it: "German" is looked for in German.json.
    const nlohmann::json english = nlohmann::json::parse(ReadAll(AssetsDir / "i18n" / (reference + ".json")));
    for (const auto& language : manager.GetAllLanguages(false)) {
        const nlohmann::json doc = nlohmann::json::parse(ReadAll(AssetsDir / "i18n" / (language + ".json")));
        // The loop below finds only terms that a language lacks. Comparing the counts covers the
        // other direction, a term that the reference does not have.
        EXPECT_EQ(doc["terms"].size(), english["terms"].size()) << language;
        for (const auto& [term, text] : english["terms"].items()) {
            auto translated = manager.TryGetTranslation(term, language);
            if (!translated) {
                ADD_FAILURE() << language << " lacks \"" << term << "\"";
                continue;
            }
            EXPECT_FALSE(translated->empty()) << language << " " << term;
            // Both texts must use the same parameters: one misspelt in a translation would never
            // be filled and would show on screen with its braces.
            EXPECT_EQ(ParametersOf(*translated), ParametersOf(text.get<std::string>())) << language << " " << term;
        }
    }
}

// The scan gives the terms written out as literals; the next test covers those built at run time,
// which it cannot see.
TEST_F(ShippedLanguages, EveryTermTheCodeUsesIsTranslated) {
    const auto terms = TermsUsedInCode();
    // The scan must see the code's known uses, or it would pass by finding nothing.
    EXPECT_GT(terms.size(), 3u);
    for (const auto& language : manager.GetAllLanguages(false))
        for (const auto& [term, file] : terms)
            EXPECT_TRUE(manager.TryGetTranslation(term, language).has_value())
                << language << " lacks \"" << term << "\" used in " << file;
}

TEST_F(ShippedLanguages, EveryTermBuiltFromTheBalancingDataIsTranslated) {
    const nlohmann::json data = nlohmann::json::parse(ReadAll(AssetsDir / "data.json"));
    std::vector<std::string> terms;
    // These rules have to mirror how the game builds its terms. An achievement's term is "Ach" and
    // its name; a daily reward with typeId 0 and subTextId 2 would need DailyRewardCoins2. Rewards
    // with another typeId add nothing here.
    for (const auto& a : data["achievements"]) terms.push_back("Ach" + a["name"].get<std::string>());
    for (const auto& r : data["dailyRewards"])
        if (r["typeId"].get<int>() == 0)
            terms.push_back("DailyRewardCoins" + std::to_string(r["subTextId"].get<int>()));
    const size_t enemies = data["enemyData"]["names"].size();
    // The exact number keeps a shortened list from passing with fewer names to check. The terms
    // run from EnemyName0 to EnemyName43, so adding an enemy means changing this number and adding
    // EnemyName44 to every language.
    EXPECT_EQ(enemies, 44u);
    for (size_t i = 0; i < enemies; ++i) terms.push_back("EnemyName" + std::to_string(i));
    // Terms that the rules above do not produce, listed by hand. They are required whether or not
    // the source scan finds them, so a term dropped from this list may no longer be checked
    // against the game's needs.
    const std::vector<std::string> fixed = {"NativeLanguage",
                                            "Coins",
                                            "Crystal",
                                            "Speed",
                                            "DailyRewardLuckySpin",
                                            "ErrorNoSpace",
                                            "ErrorAdUnavailable",
                                            "TutorialWelcome1",
                                            "TutorialWelcome2",
                                            "TutorialMergeWeapons1",
                                            "TutorialPlacement1",
                                            "TutorialTapExplanation",
                                            "TutorialDamageTaken",
                                            "TutorialPrestige1",
                                            "NotificationInactiveTitle",
                                            "NotificationInactiveDesc",
                                            "NotificationOfflineLimitTitle",
                                            "NotificationOfflineLimitDesc",
                                            "StatLifetimeMaxWave",
                                            "StatLifetimeMaxWeaponLevel",
                                            "StatPrestigeCount",
                                            "StatCurrentDamageBonus"};
    terms.insert(terms.end(), fixed.begin(), fixed.end());
    for (const auto& language : manager.GetAllLanguages(false))
        for (const auto& term : terms)
            EXPECT_TRUE(manager.TryGetTranslation(term, language).has_value())
                << language << " lacks \"" << term << "\"";
    // The enemies' English names are the balancing document's names.
    for (size_t i = 0; i < enemies; ++i)
        EXPECT_EQ(manager.GetTranslation("EnemyName" + std::to_string(i), "English"), data["enemyData"]["names"][i]);
}

} // namespace orrivex::engine::test
