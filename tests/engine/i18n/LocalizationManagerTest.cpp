/*
 * Tests the localisation manager step by step: filling and upper-casing text, finding and
 * switching languages, translating with fallbacks, loading language files and keeping the player's
 * choice in the preferences. Tests that add languages by hand call ChooseStartLanguage before they
 * rely on a current language, while those that load a folder get one from LoadFolder itself. Where
 * log messages matter, a LogCapture is created before the calls that write them, and its counts
 * run from there or from the last Clear. The manager is local to its test because it registers
 * itself as the global Instance while it lives.
 */
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/i18n/I18nFixture.h"

#include <gtest/gtest.h>

namespace orrivex::engine::test {
using namespace engine;

TEST(LocalizationParameters, FillsNamedParametersAndLeavesTheRestAsWritten) {
    struct Case {
        const char* text;
        TermParameters parameters;
        const char* expected;
    };
    // Parameters are matched by name, not by position: the second row gives Seconds first although
    // the text uses it last, and the third fills the same parameter twice.
    const Case cases[] = {
        {"Level {Num}", {{"Num", "5"}}, "Level 5"},
        {"{Hours}h {Minutes}m {Seconds}s", {{"Seconds", "9"}, {"Hours", "1"}, {"Minutes", "30"}}, "1h 30m 9s"},
        {"{Count} x {Count}", {{"Count", "3"}}, "3 x 3"},
        {"Any {My_Name2}!", {{"My_Name2", "name"}}, "Any name!"},
        // A parameter nobody gave stays visible rather than vanishing.
        {"Wave {Num} in {Seconds}", {{"Num", "7"}}, "Wave 7 in {Seconds}"},
        // Values go in as they are: a value that looks like a parameter is not filled again.
        {"{Num} and {Seconds}", {{"Num", "{Seconds}"}, {"Seconds", "4"}}, "{Seconds} and 4"},
        // Braces that are not a parameter, and a text cut short, stay.
        {"{} { Num} {Num", {{"Num", "1"}}, "{} { Num} {Num"},
        {"∞ {Num} €", {{"Num", "2"}}, "∞ 2 €"},
        {"", {{"Num", "2"}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationManager::ApplyParameters(c.text, c.parameters), c.expected) << c.text;
}

TEST(LocalizationParameters, UpperCaseKeepsUtf8AndCapitalisesLatinLetters) {
    EXPECT_EQ(LocalizationManager::UpperCase("Tag 3"), "TAG 3");
    // ß becomes SS, so the result can have more letters than the input. The umlauts take two bytes
    // each in UTF-8 and have to change as whole characters, not byte by byte.
    EXPECT_EQ(LocalizationManager::UpperCase("Münzen für Größe"), "MÜNZEN FÜR GRÖSSE");
    // In Latin-1 a capital lies 0x20 below its small letter: é is U+00E9 and É is U+00C9. The sign
    // ÷ (U+00F7) sits among the small letters but is none; the same shift would turn it into ×
    // (U+00D7), so it needs an exception.
    EXPECT_EQ(LocalizationManager::UpperCase("∞ é ÷"), "∞ É ÷");
}

TEST(LocalizationLanguages, FindsLanguagesByNameOrCodeAlsoWithoutTheRegion) {
    LocalizationManager m;
    AddTestLanguages(m);
    m.AddLanguage(MakeLanguage("BrazilianPortuguese", "pt-BR", 2, {{"NativeLanguage", "Português"}}));
    m.AddLanguage(MakeLanguage("Klingon", "tlh", 3, {{"NativeLanguage", "tlhIngan"}}, false));
    struct Case {
        const char* asked;
        const char* found; // null: not found
    };
    // Neither case nor region has to agree: "EN_us" finds "en", and "pt-PT" finds "pt-BR" because
    // both are "pt". The last two rows name a language that was added as disabled, so the default
    // search passes it over by name and by code alike.
    const Case cases[] = {
        {"English", "English"},
        {"english", "English"},
        {"en", "English"},
        {"en-GB", "English"},
        {"EN_us", "English"},
        {"de-AT", "German"},
        {"German", "German"},
        {"pt", "BrazilianPortuguese"},
        {"pt-PT", "BrazilianPortuguese"},
        {"fr", nullptr},
        {"fr-FR", nullptr},
        {"", nullptr},
        {"Klingon", nullptr},
        {"tlh", nullptr},
    };
    for (const auto& c : cases) {
        auto found = m.FindLanguage(c.asked);
        if (c.found) {
            ASSERT_TRUE(found.has_value()) << c.asked;
            EXPECT_EQ(*found, c.found) << c.asked;
        } else {
            EXPECT_FALSE(found.has_value()) << c.asked;
        }
        // HasLanguage has to give the same answer as FindLanguage for every row, so the two cannot
        // drift apart in what they accept.
        EXPECT_EQ(m.HasLanguage(c.asked), c.found != nullptr) << c.asked;
    }
    // A disabled language is known when asked for explicitly, but not offered.
    EXPECT_TRUE(m.HasLanguage("Klingon", false));
    // Both lists follow the languages' order. The default leaves out disabled languages, while
    // passing false includes them, which is why "tlh" appears only among the codes.
    EXPECT_EQ(m.GetAllLanguages(), (std::vector<std::string>{"English", "German", "BrazilianPortuguese"}));
    EXPECT_EQ(m.GetAllLanguagesCode(false), (std::vector<std::string>{"en", "de", "pt-BR", "tlh"}));
}

TEST(LocalizationLanguages, SwitchesOnlyToAKnownEnabledLanguageAndTellsListenersOnce) {
    LocalizationManager m;
    AddTestLanguages(m);
    m.AddLanguage(MakeLanguage("Klingon", "tlh", 3, {}, false));
    m.ChooseStartLanguage();
    ASSERT_EQ(m.CurrentLanguage(), "English");
    int calls = 0;
    // The listener stays registered through this subscription until Reset is called on it below.
    // It captures the counter by reference, so the counter is declared first and outlives it.
    auto sub = m.OnLanguageChanged([&] { ++calls; });
    // A regional code is accepted, but what becomes current is the language it resolves to:
    // "de-CH" gives the name "German" and the code "de".
    EXPECT_TRUE(m.SetCurrentLanguage("de-CH"));
    EXPECT_EQ(m.CurrentLanguage(), "German");
    EXPECT_EQ(m.CurrentLanguageCode(), "de");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m.SetCurrentLanguage("German")); // already current: no change to announce
    // An unknown and a disabled language are both refused with false. The current language stays
    // German and no listener is called, so the counter is still 1 afterwards.
    EXPECT_FALSE(m.SetCurrentLanguage("fr"));
    EXPECT_FALSE(m.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(m.CurrentLanguage(), "German");
    EXPECT_EQ(calls, 1);
    sub.Reset();
    // This switch does take place, from German to English, but the listener was removed, so the
    // counter must not move.
    m.SetCurrentLanguage("en");
    EXPECT_EQ(calls, 1);
}

TEST(LocalizationLanguages, ListenersMayUnsubscribeOthersWhileBeingToldAndMayOutliveTheManager) {
    LocalizationManager::Subscription survivor;
    {
        LocalizationManager m;
        AddTestLanguages(m);
        m.ChooseStartLanguage();
        int first = 0, second = 0;
        // Declared before the first listener, which captures it by reference, and filled only
        // afterwards. When the language changes, the first listener runs and removes the second in
        // the middle of the round. The second must then be skipped in that same round, so the
        // counts end at 1 and 0. A manager that walked a plain copy of its listeners would still
        // call it.
        LocalizationManager::Subscription b;
        auto a = m.OnLanguageChanged([&] {
            ++first;
            b.Reset();
        });
        b = m.OnLanguageChanged([&] { ++second; });
        m.SetCurrentLanguage("German");
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        survivor = m.OnLanguageChanged([] {});
        EXPECT_TRUE(survivor);
    }
    // The manager was destroyed at the end of the block, and the subscription has to notice: it
    // now tests as false, and resetting it must not reach into the dead manager.
    EXPECT_FALSE(survivor);
    survivor.Reset(); // nothing left to remove from
}

TEST(LocalizationTerms, TranslatesInTheCurrentOrAGivenLanguageWithFallbacks) {
    LocalizationManager m;
    AddTestLanguages(m);
    m.ChooseStartLanguage("de");
    LogCapture log;
    EXPECT_EQ(m.GetTranslation("LevelNum"), "Stufe {Num}");
    EXPECT_EQ(m.Translate("LevelNum", {{"Num", "12"}}), "Stufe 12");
    EXPECT_EQ(m.GetTranslation("NativeLanguage", "English"), "English");
    // The language argument is resolved like a requested language, so a regional code works here
    // too.
    EXPECT_EQ(m.GetTranslation("NativeLanguage", "en-US"), "English");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Missing in German: the first language's text, with a warning.
    EXPECT_EQ(m.GetTranslation("OnlyEnglish"), "Only here");
    EXPECT_TRUE(log.Contains("OnlyEnglish", LogLevel::Warning));
    // Missing everywhere: the term itself, one warning however often it is asked for.
    log.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetTranslation("NoSuchTerm"), "NoSuchTerm");
    // The warning is given once per term, not once per language: after three requests in German
    // and this one in English the count is still 1.
    EXPECT_EQ(m.GetTranslation("NoSuchTerm", "English"), "NoSuchTerm");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NoSuchTerm", LogLevel::Warning));
    // TryGetTranslation reports a missing term as an empty optional, where GetTranslation would
    // return the term itself. Use it when the caller has to tell the two cases apart.
    EXPECT_FALSE(m.TryGetTranslation("NoSuchTerm").has_value());
    EXPECT_EQ(m.GetTranslation(""), "");
}

TEST(LocalizationTerms, WithoutLanguagesEveryTermShowsItself) {
    LocalizationManager m;
    m.ChooseStartLanguage("English");
    EXPECT_EQ(m.CurrentLanguage(), "");
    // The term stands in for its text, and as "LevelNum" contains no {Num}, the parameter has
    // nothing to fill.
    EXPECT_EQ(m.Translate("LevelNum", {{"Num", "1"}}), "LevelNum");
    EXPECT_FALSE(m.SetCurrentLanguage("English"));
}

TEST(LocalizationFiles, AMalformedFileIsReportedByNameAndTheOthersStillLoad) {
    TempFolder folder;
    folder.Write("English.json", R"({"name":"English","code":"en","order":0,"terms":{"Coins":"Coins","Bad":5}})");
    folder.Write("German.json", R"({"name":"German","code":"de","order":1,"terms":{"Coins":"Münzen"}})");
    folder.Write("Broken.json", R"({"name":"Broken","terms":{"Coins":)");
    folder.Write("NoName.json", R"({"terms":{}})");
    folder.Write("Notes.txt", "not a language");
    LocalizationManager m;
    LogCapture log;
    // Two of the five files load. The three errors come from Broken.json, which ends in the middle
    // of its JSON, from NoName.json, which has no name, and from the English term whose value is a
    // number. That last one costs only the term, not the language. Notes.txt is passed over
    // without an error.
    EXPECT_EQ(m.LoadFolder(folder.path), 2);
    EXPECT_EQ(m.GetAllLanguages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Broken.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("NoName.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("English.json: term \"Bad\"", LogLevel::Error));
    // Nobody called ChooseStartLanguage: LoadFolder picks the start language once the files are
    // in.
    EXPECT_EQ(m.CurrentLanguage(), "English");
    EXPECT_EQ(m.GetTranslation("Coins", "German"), "Münzen");
}

TEST(LocalizationFiles, AMissingFolderLeavesNoLanguagesAndOneError) {
    LocalizationManager m;
    LogCapture log;
    EXPECT_EQ(m.LoadFolder("/nonexistent/i18n"), 0);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(m.GetTranslation("Coins"), "Coins");
}

TEST(LocalizationPreferences, TheChosenLanguageSurvivesARestart) {
    TempFolder folder;
    folder.Write("English.json", R"({"name":"English","code":"en","order":0,"terms":{}})");
    folder.Write("German.json", R"({"name":"German","code":"de","order":1,"terms":{}})");
    // The prefs folder does not exist yet, so it has to be created by the time Save writes the
    // file.
    const auto prefsFile = folder.path / "prefs" / "preferences.json";
    {
        Preferences prefs(prefsFile);
        prefs.Load();
        // The manager is given a pointer to the preferences, so they are declared before it and
        // destroyed after it.
        LocalizationManager m(&prefs);
        m.LoadFolder(folder.path);
        EXPECT_EQ(m.CurrentLanguage(), "English"); // nothing stored, no preference: the first
        ASSERT_TRUE(m.SetCurrentLanguage("de-DE"));
        // The next block starts from a new Preferences object, so the choice survives only if it
        // reaches the file here.
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(prefsFile);
        prefs.Load();
        // What is stored is the language's name, "German", not the "de-DE" that was asked for.
        EXPECT_EQ(prefs.GetString(LocalizationManager::PreferenceKey), "German");
        LocalizationManager m(&prefs);
        m.LoadFolder(folder.path, "English"); // the player's choice beats the build's default
        EXPECT_EQ(m.CurrentLanguage(), "German");
    }
    {
        // A stored language that is no longer shipped falls back to the build's default.
        Preferences prefs(prefsFile);
        prefs.Load();
        // Changed in memory only, before the manager loads its languages, since loading is when
        // the stored choice is read.
        prefs.SetString(LocalizationManager::PreferenceKey, "Klingon");
        LocalizationManager m(&prefs);
        LogCapture log;
        m.LoadFolder(folder.path, "de");
        EXPECT_EQ(m.CurrentLanguage(), "German");
        EXPECT_TRUE(log.Contains("Klingon", LogLevel::Warning));
    }
}

TEST(LocalizationManagerInstance, RegistersWhileItLives) {
    {
        LocalizationManager m;
        EXPECT_EQ(LocalizationManager::Instance, &m);
    }
    // This holds only while no other manager is alive in the process, so a test must not leave one
    // behind.
    EXPECT_EQ(LocalizationManager::Instance, nullptr);
}

} // namespace orrivex::engine::test
