// The real program in a window on a virtual X display (xvfb-run with Mesa's software GL): it starts,
// runs a few seconds, quits through the normal path and leaves a screenshot that is portrait, the
// window's size, not blank, and has text in it. Skipped where xvfb-run is not installed.
#include "desktop_gl/PictureCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace orrivex::desktop::test {
namespace {

namespace fs = std::filesystem;

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with ARGUMENTS on a virtual display of the given size, its console output into
// OUTPUT, and returns the program's own exit code as text ("0\n"): xvfb-run's tidying up of its
// display can fail on a busy machine, and its exit code would then stand in for the program's.
std::string RunInWindow(int width, int height, const std::string& arguments, const fs::path& output) {
    const fs::path exitCode = fs::path(output).replace_extension(".exit-code");
    std::ostringstream command;
    command << "xvfb-run -a -s \"-screen 0 " << width << "x" << height << "x24\" sh -c '" << BRACKENLY_BINARY << " "
            << arguments << "; echo $? > " << exitCode << "' > " << output << " 2>&1";
    if (std::system(command.str().c_str()) == -1) return "could not run: " + command.str();
    return ReadAll(exitCode);
}

struct WindowRun {
    const char* name;
    const char* scene;
    int width, height;
    bool developmentOnly;
};

class WindowScreenshotTest : public ::testing::TestWithParam<WindowRun> {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
#ifndef BRACKENLY_DEVELOPMENT
        if (GetParam().developmentOnly) GTEST_SKIP() << "a development build's scene";
#endif
        folder = fs::temp_directory_path() /
                 ("brackenly-window-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (!HasFailure() && !folder.empty()) fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_P(WindowScreenshotTest, LeavesAPortraitScreenshotWithText) {
    const WindowRun& run = GetParam();
    const fs::path settings = folder / "settings.json";
    std::ofstream(settings) << "{\"windowWidth\": " << run.width << ", \"windowHeight\": " << run.height << "}\n";
    const fs::path shot = folder / "shot.png";
    const fs::path output = folder / "output.txt";
    std::ostringstream arguments;
    arguments << "--data-dir " << (folder / "data") << " --settings " << settings << " --scene " << run.scene
              << " --seconds 2 --screenshot " << shot;
    ASSERT_EQ(RunInWindow(run.width, run.height, arguments.str(), output), "0\n") << ReadAll(output);

    std::string error;
    const Picture p = LoadPng(shot, error);
    ASSERT_FALSE(p.empty()) << error << "\n" << ReadAll(output);
    EXPECT_EQ(p.width, run.width);
    EXPECT_EQ(p.height, run.height);
    EXPECT_GT(p.height, p.width);
    EXPECT_GT(DistinctColours(p), 40) << "the frame looks blank: " << shot;
    EXPECT_GE(TextLikeRows(p), 10) << "no text found in " << shot;
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowScreenshotTest,
                         ::testing::Values(WindowRun{"Game", "game", 540, 960, false},
                                           WindowRun{"GameTallPhone", "game", 1080, 2340, false},
                                           WindowRun{"Showcase", "showcase", 540, 960, true}),
                         [](const ::testing::TestParamInfo<WindowRun>& info) { return std::string(info.param.name); });

// A picture that was asked for and could not be written (here a folder that takes no files) makes
// the run fail with one line saying so; the game has still quit through its quit path and saved.
TEST(WindowScreenshot, AScreenshotThatCannotBeWrittenFailsTheRunAfterTheSave) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path folder = fs::temp_directory_path() / ("brackenly-window-unwritable-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path output = folder / "output.txt";
    std::ostringstream arguments;
    arguments << "--data-dir " << (folder / "data") << " --seconds 1 --screenshot /proc/brackenly-shot.png";
    const std::string exitCode = RunInWindow(540, 960, arguments.str(), output);
    const std::string said = ReadAll(output);
    EXPECT_EQ(exitCode, "1\n") << said;
    const std::string line = "creenshot not written"; // "Screenshot" in the log, "screenshot" on the console
    const auto first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(line, first + line.size()), std::string::npos) << "said twice:\n" << said;
    EXPECT_TRUE(fs::exists(folder / "data" / "persistentData.json"));
    if (!HasFailure()) fs::remove_all(folder);
}

} // namespace
} // namespace orrivex::desktop::test
