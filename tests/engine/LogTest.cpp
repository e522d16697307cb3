// The debug log's file and console: what is written when, the rotation at the size cap, and the
// labels' rich-text tags left out.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace orrivex::engine;
namespace fs = std::filesystem;

namespace {

// Opens the file afresh on each call, so it shows only what has left the log's own buffer. A file
// that cannot be opened reads as empty text.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Standard error into a file while it lives.
class StderrCapture {
public:
    // Works on the file descriptor, so output from any part of the process lands in the file. The
    // old descriptor is duplicated first, because dup2 replaces the original.
    explicit StderrCapture(const fs::path& file) : file_(file) {
        saved_ = ::dup(STDERR_FILENO);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { Restore(); }
    // Ends the capture before reading; whatever is written to standard error after this call is
    // not in the file.
    std::string Text() {
        Restore();
        return Contents(file_);
    }

private:
    void Restore() {
        // Lets Text and the destructor both call this: the first call restores and closes, later
        // ones do nothing.
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    fs::path file_;
    int saved_ = -1;
};

// Log keeps its state for the whole process, so every test starts with a quiet console and an
// empty folder, and the settings are put back afterwards.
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
        // Closed before the folder is removed, so the next test does not go on logging into a
        // deleted file.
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
    // Read without a flush in between: the warning alone must have brought both lines to the file.
    std::string text = Contents(file);
    EXPECT_NE(text.find("[info] an info line\n"), std::string::npos) << "a warning takes the lines before it along";
    EXPECT_NE(text.find("[warning] a warning\n"), std::string::npos);
    Log::Info("another");
    // The warning has just written the file, so less than a second has passed and the info line
    // stays buffered.
    Log::FlushIfDue();
    EXPECT_EQ(Contents(file).find("another"), std::string::npos) << "not due within the second";
    Log::Flush();
    EXPECT_NE(Contents(file).find("[info] another\n"), std::string::npos);
    Log::Info("last");
    // Closing writes out what is still buffered; there is no flush before it.
    Log::CloseFile();
    EXPECT_NE(Contents(file).find("[info] last\n"), std::string::npos);
}

TEST_F(LogTest, TheFileIsRotatedAtItsCapKeepingOnePreviousFile) {
    const fs::path file = dir / "brackenly.log";
    std::ofstream(file) << std::string(5000, 'x') << "\n"; // a file past the cap from an earlier run
    // The file already holds 5001 bytes, above the cap of 4096, so opening it is enough to move it
    // aside.
    Log::OpenFile(file, 4096);
    EXPECT_TRUE(fs::exists(Log::PreviousFile(file))) << "rotated at the start";
    const std::string line(100, 'y');
    // These lines come to well over 20,000 bytes, so the file is rotated several times and the one
    // previous file is replaced each time.
    for (int i = 0; i < 200; ++i) Log::Warning(line + std::to_string(i));
    Log::CloseFile();
    EXPECT_EQ(Log::PreviousFile(file), fs::path(file.string() + ".1"));
    EXPECT_FALSE(fs::exists(dir / "brackenly.log.2"));
    // A line takes about 138 bytes with its stamp and label, so the 200 bytes of slack leave room
    // for one line that crosses the cap.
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
    // Only the tags go, not the spaces around them, which leaves two spaces before the x. The last
    // "<b" has no closing bracket and stays as text. The file is searched because its lines begin
    // with a time stamp; the console has none and is compared whole.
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
        // Made anew for each case, which truncates the file, so the second case does not see the
        // lines of the first.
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
        // Without this the second signal could pass on the line that the first one left.
        fs::remove(file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child logs without a flush or a close, so its line can reach the file only through
        // the crash handler.
        if (child == 0) {
            Log::OpenFile(file);
            Log::InstallCrashFlush();
            Log::Info("the last line before the crash");
            if (signal == SIGABRT) std::abort();
            std::raise(signal);
            // Reached only if the signal did not end the process. The status 0 is just what the
            // parent rejects, and _exit keeps the child from running the rest of the test program.
            _exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Killed by the signal (or, under a sanitizer, stopped by its report): never a clean exit.
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the process goes on after signal " << signal;
        EXPECT_NE(Contents(file).find("[info] the last line before the crash\n"), std::string::npos) << signal;
    }
}

// A line reserved now and given its text later by another thread stands in its place: the lines
// after it wait for it, a warning waits for it and is then written at once, and the console and the
// listeners see the same order.
TEST_F(LogTest, AReservedLineKeepsItsPlaceUntilItsTextComes) {
    const fs::path file = dir / "brackenly.log";
    Log::OpenFile(file);
    Log::SetConsole(true);
    // Info lines reach the console only in verbose mode, and this test compares their order there
    // too.
    Log::SetVerbose(true);
    StderrCapture console(dir / "stderr");
    LogCapture capture;
    Log::Info("before");
    const Log::Ticket late = Log::ReserveInfo();
    ASSERT_NE(late, 0u);
    Log::Info("behind the reserved line");
    Log::FlushIfDue();
    // The delay makes it likely that the warning below is already waiting when the text arrives.
    std::thread filler([late] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Log::FillReserved(late, "filled <b>late</b>");
    });
    Log::Warning("a warning"); // waits for the line before it
    // Taken before the join and before any flush, so it shows what the file held when Warning
    // returned.
    const std::string atWarning = Contents(file);
    filler.join();
    const Log::Ticket soon = Log::ReserveInfo();
    Log::FillReserved(soon, "filled at once");
    Log::FillReserved(soon, "filled twice"); // a ticket is filled once
    Log::Info("last");
    Log::Flush();

    const char* expected[] = {"[info] before",       "[info] filled late",    "[info] behind the reserved line",
                              "[warning] a warning", "[info] filled at once", "[info] last"};
    std::string fileLines, consoleLines;
    for (const char* line : expected) {
        fileLines += line;
        fileLines += '\n';
    }
    std::istringstream in(Contents(file));
    std::string stripped;
    std::vector<std::string> stamps;
    for (std::string line; std::getline(in, line);) {
        // The first 23 characters are the time stamp and the next one separates it from the label,
        // so the text starts at 24.
        stripped += line.substr(24) + "\n";
        stamps.push_back(line.substr(0, 23));
    }
    EXPECT_EQ(stripped, fileLines);
    // A reserved line is stamped when it was reserved, not when its text came 30 ms later.
    EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end())) << Contents(file);
    EXPECT_NE(atWarning.find("[warning] a warning\n"), std::string::npos) << "written at once";
    EXPECT_NE(atWarning.find("[info] behind the reserved line\n"), std::string::npos);
    EXPECT_EQ(console.Text(), fileLines);
    std::vector<std::string> heard;
    for (const auto& line : capture.Lines()) heard.push_back(line.text);
    // Listeners get the messages with their tags, in the same order, and the second text for the
    // used ticket is missing.
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "filled <b>late</b>", "behind the reserved line", "a warning",
                                               "filled at once", "last"}));
}

TEST_F(LogTest, ALineIsReservedOnlyWhereSomethingWouldShowIt) {
    Log::SetConsole(true);
    // Each half of the condition is tried alone: first the console without verbose, then verbose
    // without the console.
    EXPECT_EQ(Log::ReserveInfo(), 0u) << "no file, no listener, the console shows no info lines";
    Log::SetConsole(false);
    Log::SetVerbose(true);
    EXPECT_EQ(Log::ReserveInfo(), 0u);
    // Ticket 0 stands for no reservation. Had it left a gap in the queue, the warning below would
    // wait for a text that nobody is going to supply.
    Log::FillReserved(0, "ignored");
    Log::Warning("not held up by anything");
    // An open file is reason enough for a ticket, even with the console off.
    Log::OpenFile(dir / "brackenly.log");
    const Log::Ticket ticket = Log::ReserveInfo();
    EXPECT_NE(ticket, 0u);
    Log::FillReserved(ticket, "shown");
    Log::Flush();
    EXPECT_NE(Contents(dir / "brackenly.log").find("[info] shown\n"), std::string::npos);
}

// A crash while a reserved line still waits for its text still writes the lines behind it.
TEST_F(LogTest, AFatalSignalWritesTheLinesBehindAReservedOne) {
    const fs::path file = dir / "brackenly.log";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::OpenFile(file);
        Log::InstallCrashFlush();
        Log::Info("the first line");
        // Two places are reserved between the first and the last line: this one gets its text
        // late, the next one gets none.
        const Log::Ticket filled = Log::ReserveInfo();
        (void)Log::ReserveInfo(); // never filled
        // Must be info: a warning would wait for the unfilled place, and the child would not get
        // to the abort.
        Log::Info("a line behind the one never filled");
        Log::FillReserved(filled, "a filled line");
        std::abort();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string text = Contents(file);
    const size_t first = text.find("[info] the first line\n");
    const size_t filled = text.find("[info] a filled line\n");
    const size_t behind = text.find("[info] a line behind the one never filled\n");
    // Checked apart from the order, because npos is larger than any position and would satisfy the
    // comparison for a missing last line.
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(filled, std::string::npos) << text;
    EXPECT_NE(behind, std::string::npos) << text;
    EXPECT_LT(first, filled);
    EXPECT_LT(filled, behind);
}
