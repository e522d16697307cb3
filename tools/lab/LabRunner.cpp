/*
 * Starts child processes from a list of specs, watches them by polling, and turns the way each one
 * ended into a result held in memory and in run.json. RunPlan builds the results first, taking
 * over those FinishedBefore accepts, then loops: start runs while places are free, sleep, look at
 * each child, draw progress. PrepareFolder has to come before Spawn, whose output files go into
 * the folder it makes. The samples file links child and lab: its growth is the sign of life, and
 * its last time tells a whole run from one cut short.
 */
#include "LabRunner.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orrivex::tools::lab {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The handler may cut in at any moment, so it only sets this flag; printing and killing are left
// to the loop in RunPlan, which looks at it about every 100 ms.
std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }

// One live child. index points into RunPlan's results, which do not grow once runs start, so it
// stays right while entries of the running list are erased.
struct Running {
    size_t index;
    pid_t pid;
    Clock::time_point started;
    // Begins equal to started, so a game that never writes a sample also runs into the stall
    // limit.
    Clock::time_point lastSample;
    // Size of samples.jsonl at the last look; the file is read again only when this differs.
    uintmax_t samplesSize = 0;
    double gameSeconds = 0;
    // The wait status shows only the signal, so this flag tells a stall from a crash. It also
    // keeps the kill from being sent twice.
    bool killedForStall = false;
};

std::string FormatDuration(double seconds) {
    // NaN compares false with everything, so this form of the test catches it along with the
    // negatives.
    if (!(seconds >= 0) || seconds > 1e8) return "?";
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, (s / 60) % 60);
    else if (s >= 60) std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    else std::snprintf(text, sizeof text, "%lds", s);
    return text;
}

// The time of the last complete line of the samples file, read from its tail.
bool LastSampleTime(const fs::path& file, uintmax_t size, double& t, int* lines = nullptr) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // With lines given, the whole file is read to count its non-empty lines and size is not used;
    // RunPlan does this once, after the run has ended. Without it only the tail is read, so the
    // repeated looks during a run cost the same however long the file grows.
    if (lines) {
        *lines = 0;
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) {
                ++*lines;
                last = line;
            }
        if (last.empty()) return false;
        // A last line cut off by a kill does not parse. t then keeps its old value, while the
        // count still includes that line.
        try {
            t = nlohmann::json::parse(last).at("t").get<double>();
            return true;
        } catch (...) {
            return false;
        }
    }
    // A 20000-byte file is read from offset 11808, a 300-byte one from its start.
    const uintmax_t tail = std::min<uintmax_t>(size, 8192);
    in.seekg(std::streamoff(size - tail));
    std::string chunk(tail, '\0');
    in.read(chunk.data(), std::streamsize(tail));
    // Text after the last newline is a line still being written, so it is left aside. In {"t":60}
    // followed by a newline and {"t":1 the newline sits at 8, the line taken is the first 8
    // characters, and t becomes 60.
    const auto end = chunk.rfind('\n');
    if (end == std::string::npos) return false;
    const auto begin = chunk.rfind('\n', end == 0 ? 0 : end - 1);
    const std::string line =
        chunk.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
    // A plain text search, so the key must be written with its colon right behind it. strtod stops
    // at the first character that cannot belong to the number.
    const auto at = line.find("\"t\":");
    if (at == std::string::npos) return false;
    t = std::strtod(line.c_str() + at + 4, nullptr);
    return true;
}

// A log that was never written cannot be opened and counts as 0.
int CountErrorLines(const fs::path& log) {
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("[error]") != std::string::npos) ++n;
    return n;
}

nlohmann::ordered_json ResultJson(const RunResult& r) {
    // The plan line's own JSON is the base and the outcome is added to it, so FinishedBefore can
    // read the spec back from the same object.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.spec.ToLine());
    j["status"] = r.status;
    j["detail"] = r.detail;
    j["exitCode"] = r.exitCode;
    j["signal"] = r.signal;
    j["wallSeconds"] = r.wallSeconds;
    j["samples"] = r.samples;
    j["gameSeconds"] = r.gameSeconds;
    j["errorLines"] = r.errorLines;
    return j;
}

void WriteResult(const RunResult& r) {
    // Written under another name and then renamed over run.json, so a reader finds the old text or
    // the new one, not half of it. The close comes first to push the buffer out before the rename.
    std::ofstream out(r.dir / "run.json.tmp");
    out << ResultJson(r).dump(2) << "\n";
    out.close();
    std::error_code ec;
    fs::rename(r.dir / "run.json.tmp", r.dir / "run.json", ec);
}

// A run finished well by an earlier call with the same plan line.
bool FinishedBefore(const RunSpec& spec, const fs::path& dir, RunResult& result) {
    std::ifstream in(dir / "run.json");
    if (!in) return false;
    try {
        nlohmann::json j;
        in >> j;
        std::string error;
        // The stored object is read back as a plan line and compared with the wanted spec, so a
        // folder whose id now stands for a different run is not reused. A status of "running",
        // left by a lab that died, is refused like any other that is not "ok".
        auto earlier = RunSpec::FromLine(j.dump(), error);
        if (!earlier || !(*earlier == spec) || j.value("status", "") != "ok") return false;
        result.status = "ok";
        result.samples = j.value("samples", 0);
        result.gameSeconds = j.value("gameSeconds", 0.0);
        result.wallSeconds = j.value("wallSeconds", 0.0);
        result.errorLines = j.value("errorLines", 0);
        result.skipped = true;
        return true;
    } catch (...) {
        // A damaged run.json only means that the run is done again.
        return false;
    }
}

std::vector<std::string> GameArguments(const RunSpec& r, const fs::path& game, const fs::path& dir) {
    // The seconds go through dump, which writes a double with enough digits to read the same value
    // back; std::to_string would stop at six decimals.
    std::vector<std::string> args = {game.string(),
                                     "--headless",
                                     "--autoplay",
                                     "--seconds",
                                     nlohmann::json(r.seconds).dump(),
                                     "--fixed-dt",
                                     "0.0166666667",
                                     "--seed",
                                     std::to_string(r.seed),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--data",
                                     r.data.string(),
                                     "--samples",
                                     (dir / "samples.jsonl").string()};
    // Each test gets an --ab of its own, so a run with two forced groups passes the option twice.
    for (const auto& [test, group] : r.ab) {
        args.push_back("--ab");
        args.push_back(test + "=" + std::to_string(group));
    }
    if (!r.fakeNow.empty()) {
        args.push_back("--fake-now");
        args.push_back(r.fakeNow);
    }
    return args;
}

// The run's folder made afresh, with the save it starts from.
bool PrepareFolder(const RunSpec& r, const fs::path& dir, std::string& error) {
    std::error_code ec;
    // Old samples have to go: RunPlan would take them for the new run's progress and end time.
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data", ec);
    if (ec) {
        error = "cannot make " + (dir / "data").string() + ": " + ec.message();
        return false;
    }
    if (!r.save.empty()) {
        // From a folder, whichever of the three files exist are taken, and a missing one is no
        // error. A single file is stored as persistentData.json whatever it was called.
        if (fs::is_directory(r.save, ec)) {
            for (const char* name : {"persistentData.json", "persistentData.json.bak", "preferences.json"})
                if (fs::exists(r.save / name, ec)) fs::copy_file(r.save / name, dir / "data" / name, ec);
        } else {
            fs::copy_file(r.save, dir / "data" / "persistentData.json", ec);
        }
        if (ec) {
            error = "cannot copy the save " + r.save.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game cannot read from the lab's terminal or write into its progress line. RunPlan later
    // quotes the end of stderr.txt when a run goes wrong.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own: a Ctrl-C reaches the lab, which then stops its runs through their quit path.
    posix_spawnattr_setpgroup(&attr, 0);
    // The lab catches these two signals itself; the games start with the default action for them.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // The group and the signal set stored in attr take effect only with these flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    // These pointers reach into the strings of args, which must stay unchanged until posix_spawn
    // returns. The list has to end with a null.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value, not errno. The child keeps the lab's working folder,
    // so relative paths in args still lead to the same files.
    const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

std::string SignalText(int sig) {
    const char* name = strsignal(sig);
    return "signal " + std::to_string(sig) + " (" + (name ? name : "?") + ")";
}

} // namespace

fs::path RunFolder(const fs::path& out, int id) {
    char name[32];
    // Pads to at least four digits: 7 gives run-0007, 12345 gives run-12345. Later calls look for
    // earlier results under this name, and two runs with one id would share a folder.
    std::snprintf(name, sizeof name, "run-%04d", id);
    return out / name;
}

std::vector<RunResult> RunPlan(const std::vector<RunSpec>& plan, const RunnerOptions& o) {
    std::vector<RunResult> results;
    for (const auto& spec : plan) {
        if (o.only && !InRanges(*o.only, spec.id)) continue;
        RunResult r;
        r.spec = spec;
        r.status = "not started";
        r.dir = RunFolder(o.out, spec.id);
        // On a match this fills r and sets skipped, which the start loop and the totals go by.
        if (!o.force) FinishedBefore(spec, r.dir, r);
        results.push_back(r);
    }

    // Cleared before the handlers go in, so a stop of an earlier call does not end this one.
    gInterrupted = false;
    auto oldInt = std::signal(SIGINT, OnSignal);
    auto oldTerm = std::signal(SIGTERM, OnSignal);

    const bool tty = ::isatty(STDERR_FILENO);
    const auto start = Clock::now();
    // An hour back, so the first progress call prints at once instead of waiting out its interval.
    auto lastPrint = start - std::chrono::hours(1);
    std::vector<Running> running;
    size_t next = 0;
    int finished = 0, problems = 0;
    double playedDone = 0; // game seconds of runs finished in this call
    // Skipped runs are left out: they take no time in this call and would make the estimate too
    // long.
    double totalToPlay = 0;
    for (const auto& r : results)
        if (!r.skipped) totalToPlay += r.spec.seconds;
    const int skipped =
        int(std::count_if(results.begin(), results.end(), [](const RunResult& r) { return r.skipped; }));
    bool stopping = false;

    auto progress = [&](bool force) {
        const auto now = Clock::now();
        const double since = std::chrono::duration<double>(now - lastPrint).count();
        // A terminal line is redrawn in place at most twice a second; output to a file gets a new
        // line about every 15 seconds.
        if (!force && since < (tty ? 0.5 : 15.0)) return;
        lastPrint = now;
        double played = playedDone;
        for (const auto& run : running) played += run.gameSeconds;
        const double wall = std::chrono::duration<double>(now - start).count();
        // With 7200 game-seconds played in 10 wall seconds the rate is 720, shown as 0.200
        // game-hours per second. If 36000 are to be played, 28800 / 720 leaves 40s.
        const double rate = wall > 0 ? played / wall : 0;
        const double left = rate > 0 ? (totalToPlay - played) / rate : -1;
        char line[256];
        std::snprintf(line, sizeof line,
                      "lab: %d/%zu runs done, %zu running%s | %.3f game-hours per wall second | %s left",
                      finished + skipped, results.size(), running.size(),
                      problems ? (", " + std::to_string(problems) + " with problems").c_str() : "", rate / 3600.0,
                      played > 0 ? FormatDuration(left).c_str() : "?");
        if (tty) std::fprintf(stderr, "\r\033[K%s", line);
        else std::fprintf(stderr, "%s\n", line);
    };
    auto say = [&](const std::string& text) {
        // Wipes the progress line so the message does not run into it; setting lastPrint back
        // makes the next progress call draw it again.
        if (tty) std::fprintf(stderr, "\r\033[K");
        std::fprintf(stderr, "%s\n", text.c_str());
        lastPrint = Clock::now() - std::chrono::hours(1);
    };

    while (true) {
        if (gInterrupted && !stopping) {
            // Makes this block run once. The negative pid reaches the whole group Spawn set up
            // with the child as leader. The loop then goes on until those games have ended, so
            // their results are still written.
            stopping = true;
            say("lab: stopping: the running games quit through their quit path, no new runs start");
            for (auto& run : running) ::kill(-run.pid, SIGTERM);
        }
        // Start runs while there are free places.
        while (!stopping && int(running.size()) < o.jobs && next < results.size()) {
            RunResult& r = results[next];
            if (r.skipped) {
                ++next;
                continue;
            }
            std::string error;
            pid_t pid = -1;
            if (PrepareFolder(r.spec, r.dir, error)) {
                // On disk before the game starts, so a run the lab did not live to see end is not
                // mistaken for a finished one.
                r.status = "running";
                WriteResult(r);
                pid = Spawn(GameArguments(r.spec, o.game, r.dir), r.dir, error);
            }
            if (pid < 0) {
                // A run that cannot start takes no place: it counts as finished and as a problem,
                // and the loop tries the next one.
                r.status = "failed";
                r.detail = error;
                WriteResult(r);
                ++finished;
                ++problems;
                say("lab: run " + std::to_string(r.spec.id) + " (seed " + std::to_string(r.spec.seed) + ", " +
                    r.spec.label + ") did not start: " + error);
                ++next;
                continue;
            }
            const auto now = Clock::now();
            running.push_back(Running{next, pid, now, now});
            ++next;
        }
        if (running.empty() && (stopping || next >= results.size())) break;

        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (size_t k = 0; k < running.size();) {
            Running& run = running[k];
            RunResult& r = results[run.index];
            int status = 0;
            // WNOHANG gives 0 while the child lives, so one long run does not hold up the watch
            // over the others.
            const pid_t done = ::waitpid(run.pid, &status, WNOHANG);
            const auto now = Clock::now();
            if (done == 0) {
                std::error_code ec;
                const auto size = fs::file_size(r.dir / "samples.jsonl", ec);
                // Even part of a line counts as life. A file that is not there yet sets ec, which
                // lets the stall clock run on.
                if (!ec && size != run.samplesSize) {
                    run.samplesSize = size;
                    run.lastSample = now;
                    LastSampleTime(r.dir / "samples.jsonl", size, run.gameSeconds);
                } else if (!run.killedForStall &&
                           std::chrono::duration<double>(now - run.lastSample).count() > o.stallSeconds) {
                    // The entry stays in the list after the kill; a later round collects the child
                    // and reports it as stalled.
                    run.killedForStall = true;
                    ::kill(-run.pid, SIGKILL);
                }
                ++k;
                continue;
            }
            r.wallSeconds = std::chrono::duration<double>(now - run.started).count();
            // Read once more in full, so samples written since the last look count too.
            LastSampleTime(r.dir / "samples.jsonl", 0, r.gameSeconds, &r.samples);
            r.errorLines = CountErrorLines(r.dir / "data" / "brackenly.log");
            if (WIFSIGNALED(status)) {
                r.signal = WTERMSIG(status);
                r.status = run.killedForStall ? "stalled" : "crashed";
                r.detail = run.killedForStall ? "no new sample for " + FormatDuration(o.stallSeconds) + "; killed"
                                              : SignalText(r.signal);
            } else {
                r.exitCode = WEXITSTATUS(status);
                if (r.exitCode != 0) {
                    // During a stop a non-zero code is put down to the stop, so it is not counted
                    // as a problem.
                    r.status = stopping ? "interrupted" : "failed";
                    r.detail = "exit code " + std::to_string(r.exitCode);
                } else if (r.gameSeconds + 1.0 < r.spec.seconds) {
                    // The last sample may fall up to a second short of the end: 3599.2 of 3600 is
                    // ok, 3540 lands here. During a stop this is the expected result of SIGTERM.
                    r.status = stopping ? "interrupted" : "incomplete";
                    char text[96];
                    std::snprintf(text, sizeof text, "stopped at %.0f of %.0f game-seconds", r.gameSeconds,
                                  r.spec.seconds);
                    r.detail = text;
                } else {
                    r.status = "ok";
                }
            }
            WriteResult(r);
            ++finished;
            // An ok run counts in full despite that allowance, so a batch of ok runs adds up to
            // totalToPlay.
            playedDone += r.status == "ok" ? r.spec.seconds : r.gameSeconds;
            if (r.status == "ok") {
                if (r.errorLines > 0)
                    say("lab: run " + std::to_string(r.spec.id) + " (seed " + std::to_string(r.spec.seed) + ", " +
                        r.spec.label + ") logged " + std::to_string(r.errorLines) + " error lines; see " +
                        (r.dir / "data" / "brackenly.log").string());
            } else if (r.status != "interrupted") {
                ++problems;
                std::string tail;
                std::ifstream err(r.dir / "stderr.txt");
                for (std::string line; std::getline(err, line);)
                    if (!line.empty()) tail = line;
                say("lab: run " + std::to_string(r.spec.id) + " (seed " + std::to_string(r.spec.seed) + ", " +
                    r.spec.label + ") " + r.status + ": " + r.detail + " after " + FormatDuration(r.wallSeconds) +
                    "; files kept in " + r.dir.string() + (tail.empty() ? "" : "\n     last line on stderr: " + tail));
            }
            // k stays as it is because the next entry moves into this slot. run is no longer valid
            // after this; r belongs to results and is not touched.
            running.erase(running.begin() + long(k));
        }
        progress(false);
    }
    progress(true);
    if (tty) std::fprintf(stderr, "\n");
    // The caller's handlers come back here, so an interrupt after the runs, during a report for
    // example, is no longer caught by the flag.
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    // These never got a place. Only the returned list changes, not run.json, so a later call with
    // the same plan can still start them.
    if (stopping)
        for (auto& r : results)
            if (r.status == "not started") r.status = "interrupted";
    return results;
}

} // namespace orrivex::tools::lab
