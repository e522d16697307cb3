/*
 * Turns the program's arguments into an outcome: options to run with, or a text and an exit code
 * to end with. The parser fills local variables and the plain flags first; the checks then run in
 * a fixed order, and the first one that fails ends the call. A checked value reaches the options
 * only after it has passed. The data folder is the one option worked out from the environment when
 * it is not given. Nothing is printed or created here; the caller acts on the outcome.
 */
#include "app/CommandLine.h"

#include "analytics/game/AnalyticsManager.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orrivex::app {

using analytics::AnalyticsManager;

// An empty variable counts as unset: with XDG_DATA_HOME empty and HOME=/home/u the result is
// /home/u/.local/share/brackenly. With neither set, the folder depends on the directory the
// program was started in.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brackenly";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brackenly";
    return std::filesystem::current_path() / "brackenly-data";
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, const std::string& versionText) {
    ParseOutcome out;
    AppOptions& o = out.options;
    CLI::App cli{"Brackenly: defend the castle wall, merge ballistas.", "brackenly"};
    std::string dataDir, fakeNow, settings, screenshot;
    // These start values are not markers for "not given"; cli.count() decides that below, so
    // --seconds=-1 is refused instead of being taken as absent.
    double seconds = -1.0, fixedDt = -1.0;
    // Wider than the 32-bit seed, so that a value out of range can still be recognised before the
    // cast.
    long long seed = -1;
    cli.add_option("--data-dir", dataDir,
                   "the app's private data folder (default: the XDG data folder, brackenly/ in it)");
    cli.add_flag("--headless", o.headless, "no window and no audio device");
    cli.add_option("--seconds", seconds, "stop after this many seconds of game time, through the normal quit path");
    cli.add_option("--fixed-dt", fixedDt, "fixed frame time in seconds (default 1/60 when headless)");
    cli.add_flag("--realtime", o.realtime, "pace frames to the wall clock (always so with a window)");
    cli.add_option("--fake-now", fakeNow, "start the wall clock at this local date-time, e.g. 2027-01-05T10:00:00");
    cli.add_option("--settings", settings, "JSON file that overrides the build settings");
    cli.add_flag("--autoplay", o.autoplay, "a built-in player taps, buys, merges and claims");
    cli.add_flag("--soak", o.soak,
                 "check the saved game every game-second and pause and resume every few game-minutes");
    cli.add_option("--screenshot", screenshot, "write a PNG of the last frame before quitting (with a window)");
    cli.add_option("--scene", o.scene,
                   "the scene to run: game (default); development builds also analytics-demo, showcase, models, "
                   "models-ballistas, models-enemies");
    cli.add_option("--seed", seed, "seed of the random source");
    cli.add_flag("--version", o.showVersion, "print the version text");
    cli.add_flag("--verbose", o.verbose, "show the info log on the console too (warnings and errors always show)");
    std::string dataFile, samplesFile;
    std::vector<std::string> abGroups;
    cli.add_option("--data", dataFile, "balancing document to play with instead of the shipped data.json");
    cli.add_option("--samples", samplesFile,
                   "write the game's progress once a game-minute to this file (JSON Lines, or CSV for *.csv)");
    cli.add_option("--ab", abGroups, "put this run in an A/B group, e.g. adBonusInterval=2 (repeatable)")->take_all();

    // Returns a copy of the outcome, with whatever options were already set still in it; kind is
    // what tells the caller not to run.
    auto fail = [&](const std::string& message) {
        out.kind = ParseOutcome::Exit;
        out.exitCode = 2;
        out.output = "brackenly: " + message + " (try --help)";
        return out;
    };

    try {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first, or --help
        // would end as an error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.kind = ParseOutcome::Exit;
        out.exitCode = 0;
        out.output = cli.help();
        return out;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // A parser message can span lines; joining them keeps the failure a single console line.
        for (char& c : what)
            if (c == '\n') c = ' ';
        return fail(what);
    }

    // Comes before the value checks, so --version still answers when another option holds a value
    // they would refuse.
    if (o.showVersion) {
        out.kind = ParseOutcome::Exit;
        out.output = versionText;
        return out;
    }
    if (cli.count("--seconds")) {
        // isfinite is needed because NaN passes every comparison here. Zero is allowed and ends
        // the frame loop before its first frame.
        if (!std::isfinite(seconds) || seconds < 0) return fail("--seconds must be a number of seconds, 0 or more");
        o.seconds = seconds;
    }
    if (cli.count("--fixed-dt")) {
        if (!std::isfinite(fixedDt) || fixedDt <= 0 || fixedDt > 1.0)
            return fail("--fixed-dt must be a frame time in seconds, above 0 and at most 1");
        o.fixedDt = float(fixedDt);
    }
    if (cli.count("--fake-now")) {
        engine::DateTime when;
        if (!engine::DateTime::TryParseIso(fakeNow, engine::DateTimeKind::Local, when))
            return fail("--fake-now must be a local date-time like 2027-01-05T10:00:00, not \"" + fakeNow + "\"");
        o.fakeNow = when;
    }
    if (cli.count("--seed")) {
        // Without the upper limit, 4294967296 would wrap to seed 0 in the cast.
        if (seed < 0 || seed > 0xFFFFFFFFLL) return fail("--seed must be a whole number from 0 to 4294967295");
        o.seed = uint32_t(seed);
    }
    // Not guarded by cli.count(), so the default scene must be one of these names too.
    if (o.scene != "game" && o.scene != "analytics-demo" && o.scene != "showcase" && o.scene != "models" &&
        o.scene != "models-ballistas" && o.scene != "models-enemies")
        return fail("--scene must be game, analytics-demo, showcase or models (development builds), not \"" + o.scene +
                    "\"");
    if (cli.count("--data-dir")) {
        if (dataDir.empty()) return fail("--data-dir must name a folder");
        o.dataDir = dataDir;
    } else {
        o.dataDir = DefaultDataDir();
    }
    // Stays empty when not given, which App::Prepare takes as no override file.
    o.settingsFile = settings;
    if (cli.count("--screenshot")) {
        // Checked before the run, which may be long, rather than found out when the picture is due.
        if (screenshot.empty()) return fail("--screenshot must name a PNG file");
        if (o.headless) return fail("--screenshot needs a window; leave out --headless");
        std::error_code ec;
        // A bare name such as last.png has an empty parent path, meaning the current folder, so
        // the folder check below skips it.
        const std::filesystem::path folder = std::filesystem::path(screenshot).parent_path();
        if (std::filesystem::is_directory(std::filesystem::path(screenshot), ec))
            return fail("--screenshot must name a file, not the folder \"" + screenshot + "\"");
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return fail("--screenshot names a file in \"" + folder.string() + "\", which is not a folder");
        o.screenshot = screenshot;
    }
    if (cli.count("--data")) {
        if (dataFile.empty()) return fail("--data must name a balancing document");
        o.dataFile = dataFile;
    }
    if (cli.count("--samples")) {
        if (samplesFile.empty()) return fail("--samples must name a file");
        o.samplesFile = samplesFile;
    }
    for (const std::string& entry : abGroups) {
        const auto eq = entry.find('=');
        // Without '=' eq is npos and the whole entry becomes the name; the check below refuses
        // that case before eq + 1 is used.
        const std::string name = entry.substr(0, eq);
        const auto tests = AnalyticsManager::GameABTests();
        auto test = std::find_if(tests.begin(), tests.end(), [&](const auto& t) { return t.Name == name; });
        std::string known;
        for (const auto& t : tests) known += (known.empty() ? "" : ", ") + t.Name;
        if (eq == std::string::npos || test == tests.end())
            return fail("--ab must be TEST=GROUP with TEST one of " + known + ", not \"" + entry + "\"");
        const std::string value = entry.substr(eq + 1);
        char* end = nullptr;
        // end stays null for an empty value, so the emptiness test must come before *end is read.
        // For "2x" end stops at the x, which refuses the entry.
        const long group = value.empty() ? -1 : std::strtol(value.c_str(), &end, 10);
        // Group 0 means not in the test, which is impossible when the test takes in everyone: with
        // Percent 1 and three groups, 1 to 3 are accepted, and with a smaller Percent 0 as well.
        if (value.empty() || *end != '\0' || group < 0 || group > test->GroupCount ||
            (group == 0 && test->Percent >= 1.0f))
            return fail("--ab " + name + " takes a group from " + std::string(test->Percent >= 1.0f ? "1" : "0") +
                        " to " + std::to_string(test->GroupCount) + ", not \"" + value + "\"");
        // A test named twice adds two entries, in the order given.
        o.abGroups.emplace_back(name, int(group));
    }
    return out;
}

} // namespace orrivex::app
