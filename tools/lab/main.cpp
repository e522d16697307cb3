// brackenly-lab: balance from the real rules. It plans sweeps of headless autoplay games over seeds,
// balancing documents and A/B groups, runs them as processes of the real game binary on every core,
// and makes a report of their per-minute samples (curves, milestones, stalls, gold flows).
//
//   brackenly-lab plan   [--data [LABEL=]FILE]... [--seeds N|A-B] [--hours H|--minutes M] [--ab TEST=G,G]... > runs.txt
//   brackenly-lab run    [--jobs N] [--only 1-50] [--out DIR] runs.txt
//   brackenly-lab report [--out DIR] DIR...
//   brackenly-lab sweep  (plan options) (run options) --out DIR      plan, run and report in one
#include "LabPlan.h"
#include "LabRunner.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <set>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orrivex::tools::lab;

namespace {

// The link leads to the running binary whatever the working folder or PATH. If it cannot be read,
// the empty path turns the callers' first candidate into a plain name in the working folder.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// A non-empty environment variable wins over the folder set at build time. Whether the document
// exists is not looked at here.
fs::path ShippedData() {
    if (const char* env = std::getenv("BRACKENLY_ASSETS_DIR"); env && *env) return fs::path(env) / "data.json";
    return fs::path(BRACKENLY_LAB_ASSETS_DIR) / "data.json";
}

// The binary beside the lab comes before the path set at build time. If neither exists, the bare
// name goes back and RunArgs::Options does the check and reports it.
fs::path DefaultGame() {
    std::error_code ec;
    for (fs::path candidate : {ExecutableFolder() / "brackenly", fs::path(BRACKENLY_LAB_GAME)})
        if (fs::exists(candidate, ec)) return candidate;
    return "brackenly";
}

// Searches in the same order as DefaultGame, but gives an empty path when nothing is found, which
// Report turns into its error.
fs::path ReportScript() {
    std::error_code ec;
    for (fs::path candidate : {ExecutableFolder() / "lab_report.py", fs::path(BRACKENLY_LAB_REPORT_SCRIPT)})
        if (fs::exists(candidate, ec)) return candidate;
    return {};
}

// Hands the code back so that a caller can print and leave in one return statement.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "brackenly-lab: %s\n", message.c_str());
    return code;
}

// A wrong option value exits 2, like the game's; a document, save or folder that cannot be used 1.
int Failed(const std::string& error) { return Fail(error, error.rfind("--", 0) == 0 ? 2 : 1); }

// The options that plan and sweep share. Add ties them to these members by reference, so the
// object must stay in place until parsing is over; Plan then reads what was filled in.
struct PlanArgs {
    std::vector<std::string> data;
    std::string seeds = "10";
    // -1 stands for not given, which leaves 0 as a value that was typed.
    double hours = -1, minutes = -1, seconds = -1;
    std::vector<std::string> ab;
    std::string save;
    std::string start = "2027-01-04T09:00:00";
    bool realClock = false;

    void Add(CLI::App& app) {
        app.add_option("--data", data, "balancing document, FILE or LABEL=FILE (repeatable; default: the shipped one)");
        app.add_option("--seeds", seeds, "seeds N (1..N) or A-B for each document and group (default 10)");
        app.add_option("--hours", hours, "game-hours per run");
        app.add_option("--minutes", minutes, "game-minutes per run (default 60)");
        app.add_option("--seconds", seconds, "game-seconds per run");
        app.add_option("--ab", ab, "force A/B groups, TEST=G[,G...] (repeatable; the plan crosses them)");
        app.add_option("--save", save, "start every run from this saved game (persistentData.json or a data folder)");
        app.add_option("--start", start, "local date-time every run starts at (default 2027-01-04T09:00:00)");
        app.add_flag("--real-clock", realClock, "start at the real date-time instead of --start");
    }

    // Gives nullopt with error set when an option is refused. The messages made here begin with
    // the option's name because Failed looks for leading dashes to choose exit code 2 over 1.
    std::optional<std::vector<RunSpec>> Plan(std::string& error) const {
        PlanOptions o;
        o.data = data;
        if (!ParseSeeds(seeds, o.firstSeed, o.lastSeed)) {
            error = "--seeds must be N (1 or more) or A-B, not \"" + seeds + "\"";
            return std::nullopt;
        }
        // Each comparison adds 0 or 1, so --hours 1 together with --minutes 30 makes 2 and is
        // refused rather than added up.
        const int given = (hours >= 0) + (minutes >= 0) + (seconds >= 0);
        if (given > 1) {
            error = "--hours, --minutes, --seconds: give only one of them";
            return std::nullopt;
        }
        // Everything becomes game-seconds: --hours 2 gives 7200, --minutes 90 gives 5400,
        // --seconds 45 stays 45, and none of them gives 3600.
        o.seconds = hours >= 0 ? hours * 3600 : minutes >= 0 ? minutes * 60 : seconds >= 0 ? seconds : 3600;
        // All --ab entries are gathered in the one o.ab; the first that does not parse ends the
        // planning with its error.
        for (const auto& entry : ab)
            if (!ParseAbOption(entry, o.ab, error)) return std::nullopt;
        o.save = save;
        // Empty stands for the real clock: GameArguments leaves --fake-now out for a run whose
        // value is empty.
        o.fakeNow = realClock ? std::string() : start;
        return MakePlan(o, ShippedData(), error);
    }
};

struct RunArgs {
    // hardware_concurrency may return 0 when the count is not known, hence the lower limit of 1.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    std::string only;
    std::string out = "lab-out";
    std::string game;
    double stall = 300;
    bool force = false;

    void Add(CLI::App& app, bool outRequired) {
        // At least one place is needed: with none, RunPlan would start nothing and its loop would
        // not end.
        app.add_option("--jobs,-j", jobs, "games at once (default: every core)")->check(CLI::PositiveNumber);
        app.add_option("--only", only, "run only these ids, e.g. 1-50 or 1-10,20");
        auto* o = app.add_option("--out", out, "output folder (default lab-out)");
        // sweep insists on --out, while run falls back on the default folder.
        if (outRequired) o->required();
        app.add_option("--game", game, "the game binary (default: the one built next to the lab)");
        app.add_option("--stall-timeout", stall,
                       "wall seconds without a new sample before a run counts as hung (default 300)")
            ->check(CLI::PositiveNumber);
        app.add_flag("--force", force, "run again the runs the output folder already holds finished");
    }

    std::optional<RunnerOptions> Options(std::string& error) const {
        RunnerOptions o;
        o.game = game.empty() ? DefaultGame() : fs::path(game);
        std::error_code ec;
        // Tested once here, so a wrong path gives one message instead of a failed start for each
        // run.
        if (!fs::exists(o.game, ec) || ::access(o.game.c_str(), X_OK) != 0) {
            error = "cannot run the game " + o.game.string() + " (give it with --game)";
            return std::nullopt;
        }
        // posix_spawn takes its argument as a path and does not search PATH, so a bare name is
        // made into a full path first.
        o.game = fs::absolute(o.game);
        o.out = out;
        o.jobs = jobs;
        o.stallSeconds = stall;
        o.force = force;
        // Left unset, o.only means every run of the plan.
        if (!only.empty()) {
            o.only = ParseRanges(only);
            if (!o.only) {
                error = "--only must list run ids like 1-50 or 1-10,20, not \"" + only + "\"";
                return std::nullopt;
            }
        }
        // Made last, so a refused option leaves no folder behind. A folder that already exists is
        // no error, which lets a call go on with an earlier one's runs.
        fs::create_directories(o.out, ec);
        if (ec) {
            error = "cannot make the output folder " + o.out.string() + ": " + ec.message();
            return std::nullopt;
        }
        return o;
    }
};

// The runs' documents are checked again before the first run: a plan made elsewhere, or a document
// changed since, stops here with the loader's line instead of in every run.
bool CheckPlanDocuments(const std::vector<RunSpec>& runs, const RunnerOptions& o, std::string& error) {
    std::set<fs::path> checked;
    for (const auto& r : runs) {
        // A document used only outside the slice cannot stop this call.
        if (o.only && !InRanges(*o.only, r.id)) continue;
        // insert reports true only for a path not seen before, so 200 runs over 2 documents take 2
        // checks.
        if (checked.insert(r.data).second)
            if (auto problem = CheckDocument(r.data)) {
                error = "bad balancing document: " + *problem;
                return false;
            }
    }
    return true;
}

// Prints the totals, then one line for each run that went wrong, and gives the exit code. Runs
// skipped as finished earlier carry the status ok and count as such.
int Summarise(const std::vector<RunResult>& results) {
    int ok = 0, interrupted = 0;
    // Points into results, which must not change while the list is in use.
    std::vector<const RunResult*> bad;
    for (const auto& r : results) {
        if (r.status == "ok") ++ok;
        else if (r.status == "interrupted") ++interrupted;
        else bad.push_back(&r);
    }
    std::fprintf(stderr, "lab: %d of %zu runs finished well", ok, results.size());
    if (interrupted) std::fprintf(stderr, ", %d interrupted", interrupted);
    std::fprintf(stderr, "\n");
    for (const RunResult* r : bad)
        std::fprintf(stderr, "lab:   run %d (seed %u, %s) %s: %s; files in %s\n", r->spec.id, r->spec.seed,
                     r->spec.label.c_str(), r->status.c_str(), r->detail.c_str(), r->dir.string().c_str());
    // An interruption outranks failures: with 3 ok, 1 crashed and 2 interrupted the code is 130.
    // That is the shell's number for an end by SIGINT, 128 + 2, and sweep uses it to leave the
    // report out.
    if (interrupted) return 130;
    return bad.empty() ? 0 : 1;
}

// Runs the script as a child, waits for it and passes its exit code on; a child ended by a signal
// gives 1.
int Report(const std::vector<std::string>& dirs, const std::string& out) {
    const fs::path script = ReportScript();
    if (script.empty()) return Fail("cannot find lab_report.py next to the lab");
    // Debian's own interpreter carries python3-matplotlib; one earlier on the PATH may not.
    std::string python = "python3";
    if (const char* env = std::getenv("BRACKENLY_PYTHON"); env && *env) python = env;
    else if (::access("/usr/bin/python3", X_OK) == 0) python = "/usr/bin/python3";
    // A bare python3 is enough here, because execvp searches PATH.
    std::vector<std::string> args = {python, script.string()};
    if (!out.empty()) {
        args.push_back("--out");
        args.push_back(out);
    }
    for (const auto& d : dirs) args.push_back(d);
    // Text still in the buffer has to come out before the script writes to the same stdout.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // execvp returns only when it fails, so this is still the child. It must leave by _exit,
        // which skips the exit handlers and buffers copied from the parent; the 127 reaches the
        // parent through waitpid.
        std::fprintf(stderr, "brackenly-lab: cannot start %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return Fail("cannot start python3");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

// An exception that nothing else caught (out of memory, say) ends the tool with its message, not an abort.
int main(int argc, char** argv) try {
    CLI::App cli{"brackenly-lab: headless autoplay sweeps over seeds, balancing documents and A/B groups",
                 "brackenly-lab"};
    // Exactly one subcommand has to be given, so one of the branches below applies.
    cli.require_subcommand(1);

    PlanArgs planArgs;
    auto* plan = cli.add_subcommand("plan", "print the list of runs, one per line");
    planArgs.Add(*plan);

    RunArgs runArgs;
    std::string planFile;
    auto* run = cli.add_subcommand("run", "run a plan's runs (or a slice of them)");
    runArgs.Add(*run, false);
    run->add_option("plan", planFile, "the plan file ('-' for stdin)")->required();

    std::vector<std::string> reportDirs;
    std::string reportOut;
    auto* report = cli.add_subcommand("report", "make the report page of one or more output folders");
    report->add_option("--out", reportOut, "where the page and its pictures go (default: DIR/report)");
    report->add_option("dirs", reportDirs, "output folders of `run`")->required();

    // Separate objects from those of plan and run, so each subcommand fills its own and the
    // defaults of one are not touched by the other.
    PlanArgs sweepPlan;
    RunArgs sweepRun;
    auto* sweep = cli.add_subcommand("sweep", "plan, run and report in one");
    sweepPlan.Add(*sweep);
    sweepRun.Add(*sweep, true);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CLI11 reports --help as an exception derived from ParseError, so this handler has to
        // stand before the general one. exit prints the help and gives 0.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The parser's text may span lines; it is joined so that the error stays on one line of
        // stderr.
        std::string what = e.what();
        for (char& c : what)
            if (c == '\n') c = ' ';
        return Fail(what + " (try --help)", 2);
    }

    std::string error;
    if (plan->parsed()) {
        auto runs = planArgs.Plan(error);
        if (!runs) return Failed(error);
        // The plan alone goes to stdout and the count to stderr, so redirecting the output gives a
        // file that holds nothing but the plan.
        std::cout << WritePlan(*runs);
        std::fprintf(stderr, "lab: %zu runs planned\n", runs->size());
        return 0;
    }
    if (run->parsed()) {
        auto options = runArgs.Options(error);
        if (!options) return Failed(error);
        std::optional<std::vector<RunSpec>> runs;
        if (planFile == "-") {
            // ReadPlan wants a path, so stdin is first stored in the output folder, which Options
            // has already made. The unnamed stream closes at the end of its statement, so the text
            // is in the file before it is read.
            const fs::path copy = options->out / "plan-stdin.txt";
            std::ofstream(copy) << std::cin.rdbuf();
            runs = ReadPlan(copy, error);
        } else {
            runs = ReadPlan(planFile, error);
        }
        if (!runs) return Failed(error);
        // Needs both the plan and the options, since only the slice's documents are checked.
        if (!CheckPlanDocuments(*runs, *options, error)) return Failed(error);
        return Summarise(RunPlan(*runs, *options));
    }
    if (report->parsed()) return Report(reportDirs, reportOut);
    if (sweep->parsed()) {
        // Planned before Options makes the output folder, so a refused plan leaves nothing on
        // disk.
        auto runs = sweepPlan.Plan(error);
        if (!runs) return Failed(error);
        auto options = sweepRun.Options(error);
        if (!options) return Failed(error);
        // Kept beside the results, so that run with this file and the same --out can take the
        // sweep up again.
        std::ofstream(options->out / "plan.txt") << WritePlan(*runs);
        std::fprintf(stderr, "lab: %zu runs planned in %s, %d at once\n", runs->size(),
                     (options->out / "plan.txt").string().c_str(), options->jobs);
        const int code = Summarise(RunPlan(*runs, *options));
        // After an interruption no report is made; failed runs do not prevent it.
        if (code == 130) return code;
        const int reportCode = Report({options->out.string()}, "");
        // A problem with the runs goes before one with the report: codes 1 and 0 give 1, while 0
        // and 127 give 127.
        return code != 0 ? code : reportCode;
    }
    return 0;
} catch (const std::exception& e) {
    // Reached by exceptions from anywhere in main, as the try covers the whole body.
    std::fprintf(stderr, "brackenly-lab: %s\n", e.what());
    return 2;
} catch (...) {
    std::fprintf(stderr, "brackenly-lab: unexpected failure\n");
    return 2;
}
