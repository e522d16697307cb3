// The debug log's file and console: what is written when, the rotation at the size cap, and the
// labels' rich-text tags left out.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace orrivex::engine;
namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Standard error into a file while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : file_(file) {
        saved_ = ::dup(STDERR_FILENO);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { Restore(); }
    std::string Text() {
        Restore();
        return Contents(file_);
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    fs::path file_;
    int saved_ = -1;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetConsole(false);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetConsole(true);
        Log::SetVerbose(false);
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(LogTest, WarningsReachTheFileAtOnceInfoLinesWithTheNextFlush) {
    const fs::path file = dir / "brackenly.log";
    Log::OpenFile(file);
    Log::Info("an info line");
    EXPECT_EQ(Contents(file).find("an info line"), std::string::npos) << "info lines wait in the buffer";
    Log::Warning("a warning");
    std::string text = Contents(file);
    EXPECT_NE(text.find("[info] an info line\n"), std::string::npos) << "a warning takes the lines before it along";
    EXPECT_NE(text.find("[warning] a warning\n"), std::string::npos);
    Log::Info("another");
    Log::FlushIfDue();
    EXPECT_EQ(Contents(file).find("another"), std::string::npos) << "not due within the second";
    Log::Flush();
    EXPECT_NE(Contents(file).find("[info] another\n"), std::string::npos);
    Log::Info("last");
    Log::CloseFile();
    EXPECT_NE(Contents(file).find("[info] last\n"), std::string::npos);
}

TEST_F(LogTest, TheFileIsRotatedAtItsCapKeepingOnePreviousFile) {
    const fs::path file = dir / "brackenly.log";
    std::ofstream(file) << std::string(5000, 'x') << "\n"; // a file past the cap from an earlier run
    Log::OpenFile(file, 4096);
    EXPECT_TRUE(fs::exists(Log::PreviousFile(file))) << "rotated at the start";
    const std::string line(100, 'y');
    for (int i = 0; i < 200; ++i) Log::Warning(line + std::to_string(i));
    Log::CloseFile();
    EXPECT_EQ(Log::PreviousFile(file), fs::path(file.string() + ".1"));
    EXPECT_FALSE(fs::exists(dir / "brackenly.log.2"));
    EXPECT_LE(fs::file_size(file), 4096u + 200u);
    EXPECT_LE(fs::file_size(Log::PreviousFile(file)), 4096u + 200u);
    EXPECT_NE(Contents(file).find(line + "199\n"), std::string::npos) << "the newest line is in the current file";
}

TEST_F(LogTest, RichTextTagsAreLeftOutOfFileAndConsoleButListenersGetTheMessage) {
    const fs::path file = dir / "brackenly.log";
    Log::OpenFile(file);
    Log::SetConsole(true);
    LogCapture capture;
    StderrCapture console(dir / "stderr");
    Log::Warning("<color=red> GameController::Start </color> <b>x</b> a<b");
    const std::string shown = console.Text();
    Log::Flush();
    EXPECT_NE(Contents(file).find("[warning]  GameController::Start  x a<b\n"), std::string::npos) << Contents(file);
    EXPECT_EQ(shown, "[warning]  GameController::Start  x a<b\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=red> GameController::Start </color> <b>x</b> a<b");
}

TEST_F(LogTest, TheConsoleShowsWarningsAndErrorsAndInfoOnlyWhenVerbose) {
    struct Case {
        bool verbose;
        const char* expected;
    } cases[] = {{false, "[warning] w\n[error] e\n"}, {true, "[info] i\n[warning] w\n[error] e\n"}};
    for (const auto& c : cases) {
        Log::SetConsole(true);
        Log::SetVerbose(c.verbose);
        StderrCapture console(dir / "stderr");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(console.Text(), c.expected) << "verbose " << c.verbose;
    }
}

// A process that dies of a crash or an abort still leaves its last info lines in the file.
TEST_F(LogTest, AFatalSignalWritesTheBufferedLinesBeforeTheProcessDies) {
    const fs::path file = dir / "brackenly.log";
    for (int signal : {SIGABRT, SIGSEGV}) {
        fs::remove(file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::OpenFile(file);
            Log::InstallCrashFlush();
            Log::Info("the last line before the crash");
            if (signal == SIGABRT) std::abort();
            std::raise(signal);
            _exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Killed by the signal (or, under a sanitizer, stopped by its report): never a clean exit.
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the process goes on after signal " << signal;
        EXPECT_NE(Contents(file).find("[info] the last line before the crash\n"), std::string::npos) << signal;
    }
}
