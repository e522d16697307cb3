#include "engine/Log.h"

#include "engine/ui/text/RichText.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <utility>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace orrivex::engine {
namespace {

using ListenerMap = std::map<int, Log::Listener>;
using Steady = std::chrono::steady_clock;

// A buffer this full is written whatever the time.
constexpr std::size_t BufferBytes = std::size_t(64) << 10;
// How long an info line may wait in the buffer.
constexpr auto FlushAfter = std::chrono::seconds(1);

struct LogState {
    std::mutex mutex;
    int fd = -1;
    std::filesystem::path path;
    std::size_t rotateBytes = Log::DefaultRotateBytes;
    std::size_t fileBytes = 0;
    std::string buffer;
    // When the oldest buffered line was written (steady clock, nanoseconds); 0 with an empty buffer.
    std::atomic<int64_t> oldestPending{0};
    bool writeFailed = false;
    bool consoleEnabled = true;
    bool verbose = false;
    std::shared_ptr<const ListenerMap> listeners = std::make_shared<ListenerMap>();
    int nextId = 1;
    int errors = 0;
    // The local date and time of the last second a line was stamped with, as "yyyy-mm-dd hh:mm:ss".
    std::time_t stampSecond = -1;
    char stamp[32] = {};
};

LogState& State() {
    static LogState* state = new LogState; // never destroyed: lines may come from static destructors
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

void ConsoleNote(const std::string& text) {
    std::string line = "brackenly: " + text + "\n";
    WriteAll(STDERR_FILENO, line.data(), line.size());
}

int OpenForAppend(const std::filesystem::path& path, bool truncate) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
}

// The full file becomes "<file>.1" and a new one starts. Called with the lock held.
void RotateLocked(LogState& s) {
    ::close(s.fd);
    s.fd = -1;
    const auto previous = Log::PreviousFile(s.path);
    // The older file goes first: a rename over an existing file makes the file system write the
    // renamed file's data out at once, which would stall the frame that rotates.
    ::unlink(previous.c_str());
    const bool moved = ::rename(s.path.c_str(), previous.c_str()) == 0;
    // A file that cannot be renamed is cut back instead of growing without end.
    if (!moved) ConsoleNote("cannot rotate the log file " + s.path.string() + ": " + std::strerror(errno));
    s.fd = OpenForAppend(s.path, true);
    s.fileBytes = 0;
    if (s.fd < 0) ConsoleNote("cannot reopen the log file " + s.path.string() + ": " + std::strerror(errno));
}

void FlushLocked(LogState& s) {
    s.oldestPending = 0;
    if (s.buffer.empty() || s.fd < 0) {
        s.buffer.clear();
        return;
    }
    if (WriteAll(s.fd, s.buffer.data(), s.buffer.size())) {
        s.fileBytes += s.buffer.size();
        if (s.writeFailed) s.writeFailed = false;
    } else if (!s.writeFailed) {
        // A full disk: the lines are dropped (memory is not the place to keep them) until a write works.
        s.writeFailed = true;
        ConsoleNote("cannot write the log file " + s.path.string() + " (" + std::strerror(errno) +
                    "); its lines are dropped until it can be written again");
    }
    s.buffer.clear();
    if (s.fileBytes >= s.rotateBytes) RotateLocked(s);
}

// Appends the local time stamp "yyyy-mm-dd hh:mm:ss.mmm" for now.
void AppendStamp(LogState& s, std::string& out) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t second = std::time_t(ms / 1000);
    if (second != s.stampSecond) {
        std::tm local{};
        localtime_r(&second, &local);
        std::strftime(s.stamp, sizeof s.stamp, "%Y-%m-%d %H:%M:%S", &local);
        s.stampSecond = second;
    }
    out += s.stamp;
    const int milli = int(ms % 1000);
    if (milli < 0) { // before 1970
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d", milli);
        out += fraction;
        return;
    }
    const char fraction[4] = {'.', char('0' + milli / 100), char('0' + milli / 10 % 10), char('0' + milli % 10)};
    out.append(fraction, sizeof fraction);
}

// What the crash handler needs without taking the lock.
std::atomic<bool> gCrashFlushInstalled{false};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction gPreviousActions[sizeof CrashSignals / sizeof CrashSignals[0]];

void OnCrash(int signal, siginfo_t* info, void*) {
    LogState& s = State();
    // Best effort: the lines buffered when the process died, written with the one call that is safe here.
    if (s.fd >= 0 && !s.buffer.empty()) {
        ssize_t ignored = ::write(s.fd, s.buffer.data(), s.buffer.size());
        (void)ignored;
    }
    for (std::size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        if (CrashSignals[i] == signal) sigaction(signal, &gPreviousActions[i], nullptr);
    // A fault repeats when the handler returns and then meets the previous handler; an abort or a
    // signal sent by a process (si_code 0 or below) is raised again.
    if (signal == SIGABRT || !info || info->si_code <= 0) ::raise(signal);
}

} // namespace

std::filesystem::path Log::PreviousFile(const std::filesystem::path& file) { return file.string() + ".1"; }

void Log::OpenFile(const std::filesystem::path& file, std::size_t rotateBytes) {
    // A program that ends without CloseFile still writes what waits in the buffer.
    static const bool flushAtExit = [] { return std::atexit([] { Log::Flush(); }) == 0; }();
    (void)flushAtExit;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) {
        FlushLocked(s);
        ::close(s.fd);
        s.fd = -1;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.path = file;
    s.rotateBytes = rotateBytes > 0 ? rotateBytes : DefaultRotateBytes;
    s.writeFailed = false;
    s.buffer.reserve(BufferBytes);
    s.fd = OpenForAppend(file, false);
    if (s.fd < 0) {
        ConsoleNote("cannot open log file " + file.string() + ": " + std::strerror(errno));
        return;
    }
    struct stat st {};
    s.fileBytes = ::fstat(s.fd, &st) == 0 ? std::size_t(st.st_size) : 0;
    if (s.fileBytes >= s.rotateBytes) RotateLocked(s);
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    FlushLocked(s);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

bool Log::SetConsole(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.consoleEnabled, enabled);
}

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

std::string Log::Plain(std::string_view message) {
    if (message.find('<') == std::string_view::npos) return std::string(message);
    return ui::RichText::StripTags(message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::string plainText;
    std::string_view text = message;
    if (message.find('<') != std::string_view::npos) {
        plainText = Plain(message);
        text = plainText;
    }
    std::shared_ptr<const ListenerMap> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level == LogLevel::Error) ++s.errors;
        if (s.fd >= 0) {
            const bool wasEmpty = s.buffer.empty();
            AppendStamp(s, s.buffer);
            s.buffer += " [";
            s.buffer += LevelName(level);
            s.buffer += "] ";
            s.buffer.append(text);
            s.buffer.push_back('\n');
            const int64_t now = SteadyNs();
            if (wasEmpty) s.oldestPending = now;
            if (level != LogLevel::Info || s.buffer.size() >= BufferBytes ||
                now - s.oldestPending >= std::chrono::nanoseconds(FlushAfter).count())
                FlushLocked(s);
        }
        if (s.consoleEnabled && (level != LogLevel::Info || s.verbose)) {
            std::string line;
            line.reserve(text.size() + 12);
            line += '[';
            line += LevelName(level);
            line += "] ";
            line.append(text);
            line.push_back('\n');
            WriteAll(STDERR_FILENO, line.data(), line.size());
        }
        if (!s.listeners->empty()) listeners = s.listeners;
    }
    if (listeners)
        for (auto& [id, listener] : *listeners) listener(level, message);
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    FlushLocked(s);
}

void Log::FlushIfDue() {
    auto& s = State();
    const int64_t oldest = s.oldestPending.load(std::memory_order_relaxed);
    if (oldest == 0 || SteadyNs() - oldest < std::chrono::nanoseconds(FlushAfter).count()) return;
    Flush();
}

void Log::InstallCrashFlush() {
    if (gCrashFlushInstalled.exchange(true)) return;
    for (std::size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnCrash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER | SA_SIGINFO;
        sigaction(CrashSignals[i], &action, &gPreviousActions[i]);
    }
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    auto copy = std::make_shared<ListenerMap>(*s.listeners);
    copy->emplace(id, std::move(listener));
    s.listeners = std::move(copy);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto copy = std::make_shared<ListenerMap>(*s.listeners);
    copy->erase(id);
    s.listeners = std::move(copy);
}

int Log::ErrorCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.errors;
}

LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

} // namespace orrivex::engine
