// The real program, headless, in each shipped language: every text it sets up while building the game
// scene and playing its first seconds has a translation (the package warns once for each term it
// lacks, and for each term a language lacks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string RunAndReadLog(const std::string& language) {
    const fs::path dir = fs::temp_directory_path() / ("i18n-program-" + std::to_string(::getpid()) + "-" + language);
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "settings.json") << "{\"language\": \"" << language << "\"}"; }
    const std::string command = std::string("\"") + BRACKENLY_PROGRAM + "\" --headless --seconds 3 --data-dir \"" +
                                (dir / "data").string() + "\" --settings \"" + (dir / "settings.json").string() +
                                "\" > \"" + (dir / "out.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    std::ifstream in(dir / "data" / "brackenly.log");
    std::stringstream log;
    log << in.rdbuf();
    fs::remove_all(dir);
    return log.str();
}

} // namespace

TEST(ProgramTerms, EveryTextTheGameShowsAtStartIsTranslatedInEachLanguage) {
    for (const std::string language : {"English", "German"}) {
        const std::string log = RunAndReadLog(language);
        ASSERT_NE(log.find("Language " + language), std::string::npos) << language << " was not chosen:\n" << log;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("has no translation"), std::string::npos) << language << ": " << line;
            EXPECT_EQ(line.find("is missing in"), std::string::npos) << language << ": " << line;
            EXPECT_EQ(line.find("Localisation"), std::string::npos) << language << ": " << line;
        }
    }
}
