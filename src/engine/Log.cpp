#include "engine/Log.h"

#include "engine/ui/text/RichText.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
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

// An info line that waits for a reserved line before it (or is one): its time is taken when it is
// logged, its text when it is given. A reserved line's stamp is written with its text (by the thread
// that gives it), so that reserving touches no text; both are set whenever `filled` is.
struct Waiting {
    Log::Ticket ticket = 0;
    bool filled = false;
    int64_t stampMs = 0; // a reserved line's time, milliseconds since 1970
    std::string stamp;
    std::string text; // as given, tags included
    void (*hurry)(void*) = nullptr;
    void* hurryArg = nullptr;
};

// The waiting lines, oldest first, in a ring whose entries keep their strings' room for reuse.
// Tickets are consecutive, so a ticket finds its entry by its distance from the oldest.
class WaitingLines {
public:
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    Waiting& Front() { return ring_[head_]; }
    Waiting& At(std::size_t i) { return ring_[(head_ + i) & (ring_.size() - 1)]; }
    Waiting* Find(Log::Ticket ticket) {
        if (count_ == 0 || ticket < Front().ticket || ticket - Front().ticket >= count_) return nullptr;
        return &At(std::size_t(ticket - Front().ticket));
    }
    bool AllFilled() const { return unfilled_ == 0; }
    void MarkFilled(Waiting& line) {
        if (!line.filled) --unfilled_;
        line.filled = true;
    }
    Waiting& Push(Log::Ticket ticket, bool filled) {
        if (count_ == ring_.size()) Grow();
        Waiting& line = At(count_++);
        line.ticket = ticket;
        line.filled = filled; // the stamp and the text are assigned by whoever fills the line
        line.hurry = nullptr;
        line.hurryArg = nullptr;
        if (!filled) ++unfilled_;
        return line;
    }
    void Pop() {
        head_ = (head_ + 1) & (ring_.size() - 1);
        --count_;
    }

private:
    void Grow() {
        std::vector<Waiting> bigger(std::max<std::size_t>(8, ring_.size() * 2));
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(At(i));
        ring_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<Waiting> ring_; // a power of two in size
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::size_t unfilled_ = 0;
};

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
    WaitingLines waiting;
    Log::Ticket nextTicket = 1;
    // Lines waiting, for the checks made without the lock.
    std::atomic<std::size_t> waitingCount{0};
    std::condition_variable filled;
    int fillWaiters = 0;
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

int64_t MillisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Appends the local time stamp "yyyy-mm-dd hh:mm:ss.mmm" for `ms` (milliseconds since 1970).
void AppendStampAt(LogState& s, std::string& out, int64_t ms) {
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

// The same for now.
void AppendStamp(LogState& s, std::string& out) { AppendStampAt(s, out, MillisecondsNow()); }

// One line to the buffer (and the file, when due) and the console. `stamp` empty: stamped now.
void WriteLineLocked(LogState& s, LogLevel level, std::string_view stamp, std::string_view text) {
    if (s.fd >= 0) {
        const bool wasEmpty = s.buffer.empty();
        if (stamp.empty()) AppendStamp(s, s.buffer);
        else s.buffer.append(stamp);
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
}

// What a call hands its listeners once the lock is let go: the lines it wrote out, in order.
struct Delivery {
    std::shared_ptr<const ListenerMap> listeners;
    std::vector<std::pair<LogLevel, std::string>> lines;

    void Send() const {
        if (!listeners) return;
        for (const auto& [level, text] : lines)
            for (const auto& [id, listener] : *listeners) listener(level, text);
    }
};

// Writes out the waiting lines up to the first without its text.
void ReleaseLocked(LogState& s, Delivery& delivery) {
    const bool listening = !s.listeners->empty();
    if (listening && !s.waiting.Empty()) delivery.listeners = s.listeners;
    while (!s.waiting.Empty() && s.waiting.Front().filled) {
        Waiting& line = s.waiting.Front();
        if (line.text.find('<') == std::string::npos) WriteLineLocked(s, LogLevel::Info, line.stamp, line.text);
        else WriteLineLocked(s, LogLevel::Info, line.stamp, Log::Plain(line.text));
        if (listening) delivery.lines.emplace_back(LogLevel::Info, line.text);
        s.waiting.Pop();
    }
    s.waitingCount.store(s.waiting.Size(), std::memory_order_relaxed);
}

// Waits (letting the lock go) until every reserved line has its text, then writes them all out.
void SettleLocked(LogState& s, std::unique_lock<std::mutex>& lock, Delivery& delivery) {
    if (s.waiting.Empty()) return;
    for (std::size_t i = 0; i < s.waiting.Size(); ++i)
        if (const Waiting& line = s.waiting.At(i); !line.filled && line.hurry) line.hurry(line.hurryArg);
    ++s.fillWaiters;
    s.filled.wait(lock, [&] { return s.waiting.AllFilled(); });
    --s.fillWaiters;
    ReleaseLocked(s, delivery);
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
    // Then the lines that waited behind a reserved one, those with their text (tags and all).
    if (s.fd >= 0)
        for (std::size_t i = 0; i < s.waiting.Size(); ++i) {
            const Waiting& line = s.waiting.At(i);
            if (!line.filled) continue;
            const std::string_view parts[] = {line.stamp, " [info] ", line.text, "\n"};
            for (std::string_view part : parts) {
                ssize_t ignored = ::write(s.fd, part.data(), part.size());
                (void)ignored;
            }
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
    Delivery delivery;
    std::unique_lock lock(s.mutex);
    // The lines logged so far belong to the file that was open.
    SettleLocked(s, lock, delivery);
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
    } else {
        struct stat st {};
        s.fileBytes = ::fstat(s.fd, &st) == 0 ? std::size_t(st.st_size) : 0;
        if (s.fileBytes >= s.rotateBytes) RotateLocked(s);
    }
    lock.unlock();
    delivery.Send();
}

void Log::CloseFile() {
    auto& s = State();
    Delivery delivery;
    {
        std::unique_lock lock(s.mutex);
        SettleLocked(s, lock, delivery);
        FlushLocked(s);
        if (s.fd >= 0) ::close(s.fd);
        s.fd = -1;
    }
    delivery.Send();
}

bool Log::SetConsole(bool enabled) {
    // The lines logged before go out as the console was.
    Settle();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.consoleEnabled, enabled);
}

void Log::SetVerbose(bool verbose) {
    Settle();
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
    Delivery delivery;
    std::shared_ptr<const ListenerMap> listeners;
    {
        std::unique_lock lock(s.mutex);
        if (level == LogLevel::Error) ++s.errors;
        if (!s.waiting.Empty()) {
            if (level == LogLevel::Info) {
                // Behind a line still without its text: it waits its turn.
                Waiting& line = s.waiting.Push(s.nextTicket++, true);
                line.stamp.clear();
                AppendStamp(s, line.stamp);
                line.text.assign(message);
                ReleaseLocked(s, delivery);
                lock.unlock();
                delivery.Send();
                return;
            }
            // A warning or an error is written at once, after the lines before it.
            SettleLocked(s, lock, delivery);
        }
        WriteLineLocked(s, level, {}, text);
        if (!s.listeners->empty()) listeners = s.listeners;
    }
    delivery.Send();
    if (listeners)
        for (auto& [id, listener] : *listeners) listener(level, message);
}

Log::Ticket Log::ReserveInfo(void (*hurry)(void*), void* hurryArg) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd < 0 && !(s.consoleEnabled && s.verbose) && s.listeners->empty()) return 0;
    const Ticket ticket = s.nextTicket++;
    Waiting& line = s.waiting.Push(ticket, false);
    line.hurry = hurry;
    line.hurryArg = hurryArg;
    line.stampMs = MillisecondsNow();
    s.waitingCount.store(s.waiting.Size(), std::memory_order_relaxed);
    return ticket;
}

void Log::FillReserved(Ticket ticket, std::string_view message) {
    if (ticket == 0) return;
    auto& s = State();
    bool wake = false;
    {
        std::lock_guard lock(s.mutex);
        Waiting* line = s.waiting.Find(ticket);
        if (!line || line->filled) return;
        line->stamp.clear();
        AppendStampAt(s, line->stamp, line->stampMs);
        line->text.assign(message);
        s.waiting.MarkFilled(*line);
        wake = s.fillWaiters > 0 && s.waiting.AllFilled();
    }
    if (wake) s.filled.notify_all();
}

void Log::Settle() {
    auto& s = State();
    if (s.waitingCount.load(std::memory_order_relaxed) == 0) return;
    Delivery delivery;
    {
        std::unique_lock lock(s.mutex);
        SettleLocked(s, lock, delivery);
    }
    delivery.Send();
}

void Log::Flush() {
    auto& s = State();
    Delivery delivery;
    {
        std::unique_lock lock(s.mutex);
        SettleLocked(s, lock, delivery);
        FlushLocked(s);
    }
    delivery.Send();
}

void Log::FlushIfDue() {
    auto& s = State();
    if (s.waitingCount.load(std::memory_order_relaxed) > 0) {
        // Lines whose reserved line has been filled in since are written out without waiting.
        Delivery delivery;
        {
            std::lock_guard lock(s.mutex);
            ReleaseLocked(s, delivery);
        }
        delivery.Send();
    }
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
    // A listener hears the lines logged after it came, not those still waiting from before.
    Settle();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    auto copy = std::make_shared<ListenerMap>(*s.listeners);
    copy->emplace(id, std::move(listener));
    s.listeners = std::move(copy);
    return id;
}

void Log::RemoveListener(int id) {
    // It still hears every line logged while it was there.
    Settle();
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

const std::vector<LogCapture::Line>& LogCapture::Lines() const {
    Log::Settle();
    return lines_;
}

void LogCapture::Clear() {
    Log::Settle();
    lines_.clear();
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& l : Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : Lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : Lines())
        if (l.level == level) ++n;
    return n;
}

} // namespace orrivex::engine
