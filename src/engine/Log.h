// The debug log: info, warning and error lines to a log file in the data folder and to the console.
// Messages that the game quotes exactly go through here unchanged; listeners let tests and the soak
// run watch every line.
//
// The file gets every line, through a buffer: a warning or an error is written at once, info lines
// at the latest a second after they were logged (FlushIfDue, called by the frame loop, sees to a quiet
// second), and everything at Flush, CloseFile and, once InstallCrashFlush ran, when the process dies
// of a fatal signal. The file is rotated when it passes its size cap: the full file becomes
// "<name>.1" (replacing an older one) and a new file starts, so the log never takes more than about
// twice the cap. The console (standard error) shows warnings and errors, and info lines too when
// verbose. Rich-text tags of the labels (<color=red>, <b>, ...) are left out of both.
//
// An info line can be reserved and given its text later, from another thread (ReserveInfo,
// FillReserved): it keeps its place among the lines, and the lines logged after it wait behind it
// until it has its text. A warning or an error waits for the reserved lines before it, then is
// written at once; so do Flush, CloseFile and Settle. Lines that waited reach the file, the console
// and the listeners in their order, on the thread that writes them out (the next line logged,
// FlushIfDue, Settle), never on the one that fills them in.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // The size at which the log file is rotated, unless OpenFile is given another.
    static constexpr std::size_t DefaultRotateBytes = std::size_t(4) << 20;

    // Opens the log file (appending); a file already past the cap is rotated first. Without a file
    // lines go to the console only.
    static void OpenFile(const std::filesystem::path& file, std::size_t rotateBytes = DefaultRotateBytes);
    static void CloseFile();
    // Where the previous file goes when `file` is rotated: "<file>.1".
    static std::filesystem::path PreviousFile(const std::filesystem::path& file);
    // Off: nothing on the console. On (the default): warnings and errors, and info lines when verbose.
    // Returns whether the console was on before.
    static bool SetConsole(bool enabled);
    static void SetVerbose(bool verbose);

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // A reserved info line: 0 when no file, console or listener would see an info line now.
    // `hurry(hurryArg)` is called (with the log's lock held) when something waits for its text.
    using Ticket = std::uint64_t;
    static Ticket ReserveInfo(void (*hurry)(void*) = nullptr, void* hurryArg = nullptr);
    // Gives a reserved line its text (any thread; once per ticket, 0 is ignored). The thread that
    // fills lines in must not log while a line it holds is unfilled: the lines after it wait for it.
    static void FillReserved(Ticket ticket, std::string_view message);
    // Waits until every reserved line has its text and writes the waiting lines out.
    static void Settle();

    // Writes the buffered lines to the file now.
    static void Flush();
    // Writes them when the oldest waits for a second or more; cheap enough for every frame.
    static void FlushIfDue();
    // A fatal signal (a crash, an abort) writes the buffered lines before the process dies; the
    // handlers that were installed before run after it.
    static void InstallCrashFlush();

    // Returns an id for RemoveListener. Listeners are called on the calling thread, with the message
    // as it was given (tags included).
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static int ErrorCount();

    // The message without the labels' rich-text tags, as the console and the file show it.
    static std::string Plain(std::string_view message);
};

// Collects every line while it lives; tests use it to check exact messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    // Every line logged before the call, reserved lines included (the log is settled first).
    const std::vector<Line>& Lines() const;
    // True when some line holds the text (a part of the line is enough).
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    int id_;
    std::vector<Line> lines_;
};

} // namespace orrivex::engine
