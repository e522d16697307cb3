// Two small languages for the localisation tests, and a scratch folder for language files.
#pragma once

#include "engine/i18n/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace orrivex::engine::test {

// The strings and the map are taken by value and moved in, so callers can pass literals and
// braces. Passing false for enabled makes a language that is known but not offered.
inline engine::LanguageData MakeLanguage(std::string name, std::string code, int order,
                                         std::map<std::string, std::string, std::less<>> terms, bool enabled = true) {
    engine::LanguageData l;
    l.name = std::move(name);
    l.code = std::move(code);
    l.order = order;
    l.enabled = enabled;
    l.terms = std::move(terms);
    return l;
}

// English comes first, both by order and by being added. Tests count on that for the start
// language and for the fallback of OnlyEnglish, which German lacks.
inline void AddTestLanguages(engine::LocalizationManager& m) {
    m.AddLanguage(
        MakeLanguage("English", "en", 0,
                     {{"NativeLanguage", "English"}, {"LevelNum", "Level {Num}"}, {"OnlyEnglish", "Only here"}}));
    m.AddLanguage(MakeLanguage("German", "de", 1, {{"NativeLanguage", "Deutsch"}, {"LevelNum", "Stufe {Num}"}}));
}

class TempFolder {
public:
    // The process id and the test's name keep runs apart. GoogleTest has no current test outside a
    // running one, so create this only inside a test. Leftovers under the same path are removed
    // first.
    TempFolder() {
        path =
            std::filesystem::temp_directory_path() / ("i18n-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::filesystem::path path;
};

} // namespace orrivex::engine::test
