/*
 * Turns the options of a sweep into a list of runs, and that list into text and back. MakePlan
 * checks every input before it crosses documents, forced groups and seeds, while ParseSeeds and
 * ParseAbOption read option text into the form PlanOptions holds. WritePlan and ReadPlan work
 * through RunSpec::ToLine and FromLine, which must agree on the member names. ParseRanges and
 * InRanges select runs by id, so ids have to be unique within a plan. Bad input comes back as an
 * empty result or false, mostly with an error text for the user.
 */
#include "LabPlan.h"

#include "analytics/game/AnalyticsManager.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/StaticDataLoader.h"
#include "engine/DateTime.h"
#include "engine/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace orrivex::tools::lab {

using analytics::AnalyticsManager;

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// dump without an indent writes no line breaks and escapes those inside strings, so a run always
// fills exactly one line.
std::string RunSpec::ToLine() const {
    ordered_json j;
    j["id"] = id;
    j["seed"] = seed;
    j["label"] = label;
    j["data"] = data.string();
    j["seconds"] = seconds;
    // Set to an object first, so a run without forced groups writes {} and not null.
    j["ab"] = ordered_json::object();
    for (const auto& [test, group] : ab) j["ab"][test] = group;
    j["save"] = save.string();
    j["fakeNow"] = fakeNow;
    return j.dump();
}

// The caller must pass an empty error, because any text in it at the end counts as failure. A
// missing or mistyped required member throws and is caught here; ab, save and fakeNow may be left
// out.
std::optional<RunSpec> RunSpec::FromLine(const std::string& line, std::string& error) {
    RunSpec r;
    try {
        const auto j = nlohmann::json::parse(line);
        r.id = j.at("id").get<int>();
        r.seed = j.at("seed").get<uint32_t>();
        r.label = j.at("label").get<std::string>();
        r.data = j.at("data").get<std::string>();
        r.seconds = j.at("seconds").get<double>();
        if (j.contains("ab"))
            for (const auto& [test, group] : j.at("ab").items()) r.ab[test] = group.get<int>();
        r.save = j.value("save", std::string());
        r.fakeNow = j.value("fakeNow", std::string());
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (r.id < 1) error = "\"id\" must be 1 or more";
    else if (!(r.seconds > 0)) error = "\"seconds\" must be above 0";
    else if (r.data.empty()) error = "\"data\" must name a balancing document";
    if (!error.empty()) return std::nullopt;
    return r;
}

std::optional<std::string> CheckDocument(const fs::path& file) {
    core::data::StaticData staticData;
    if (auto problem = core::data::StaticDataLoader::LoadFile(file, staticData)) return problem;
    return std::nullopt;
}

std::optional<std::string> CheckSave(const fs::path& fileOrFolder) {
    std::error_code ec;
    // With the error_code overload a missing path simply counts as not a folder, and the read
    // below then reports it.
    const fs::path file = fs::is_directory(fileOrFolder, ec) ? fileOrFolder / "persistentData.json" : fileOrFolder;
    std::string error;
    auto text = engine::FileSystem::ReadText(file, &error);
    if (!text) return file.string() + ": " + (error.empty() ? "cannot be read" : error);
    if (!core::data::v2::PersistentDataFile::FromText(*text, file.string(), core::data::v2::PersistentData{}, error))
        return error;
    return std::nullopt;
}

// "5" means seeds 1 to 5 and "5-8" means 5 to 8. A lone "0" is refused, but a range may start at
// 0. After a refusal the outputs may already have been changed.
bool ParseSeeds(const std::string& text, uint32_t& first, uint32_t& last) {
    auto number = [](const std::string& t, uint32_t& out) {
        // Allowing digits only shuts out the signs and spaces strtoull would accept. Ten digits
        // always fit its 64 bits, so 4294967296 is read correctly and then refused as one past the
        // 32-bit range.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 10) return false;
        const unsigned long long v = std::strtoull(t.c_str(), nullptr, 10);
        if (v > 0xFFFFFFFFULL) return false;
        out = uint32_t(v);
        return true;
    };
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, last) || last == 0) return false;
        first = 1;
        return true;
    }
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) && first <= last;
}

bool ParseAbOption(const std::string& text, std::map<std::string, std::vector<int>>& ab, std::string& error) {
    const auto eq = text.find('=');
    const std::string name = text.substr(0, eq);
    const auto tests = AnalyticsManager::GameABTests();
    auto test = std::find_if(tests.begin(), tests.end(), [&](const auto& t) { return t.Name == name; });
    if (eq == std::string::npos || test == tests.end()) {
        std::string known;
        for (const auto& t : tests) known += (known.empty() ? "" : ", ") + t.Name;
        error = "--ab must be TEST=GROUP[,GROUP...] with TEST one of " + known + ", not \"" + text + "\"";
        return false;
    }
    // A test whose Percent is 1 or more does not take group 0. With Percent 0.5 and GroupCount 2,
    // the groups 0, 1 and 2 are accepted.
    const int lowest = test->Percent >= 1.0f ? 1 : 0;
    std::vector<int> groups;
    std::stringstream list(text.substr(eq + 1));
    for (std::string item; std::getline(list, item, ',');) {
        char* end = nullptr;
        const long g = item.empty() ? -1 : std::strtol(item.c_str(), &end, 10);
        // The empty check must come first, because end is still null then. A leftover character,
        // as in "1x", refuses the item.
        if (item.empty() || *end != '\0' || g < lowest || g > test->GroupCount) {
            error = "--ab " + name + " takes groups from " + std::to_string(lowest) + " to " +
                    std::to_string(test->GroupCount) + ", not \"" + item + "\"";
            return false;
        }
        // A repeated group is dropped, as it would otherwise plan the same runs twice.
        if (std::find(groups.begin(), groups.end(), int(g)) == groups.end()) groups.push_back(int(g));
    }
    if (groups.empty()) {
        error = "--ab " + name + " names no group";
        return false;
    }
    // Giving the same test again replaces its earlier groups.
    ab[name] = groups;
    return true;
}

std::optional<std::vector<RunSpec>> MakePlan(const PlanOptions& o, const fs::path& shippedData, std::string& error) {
    struct Document {
        std::string label;
        fs::path file;
    };
    std::vector<Document> docs;
    std::vector<std::string> entries = o.data;
    if (entries.empty()) entries.push_back("shipped=" + shippedData.string());
    std::error_code ec;
    for (const std::string& entry : entries) {
        Document d;
        const auto eq = entry.find('=');
        // An entry that exists as a file is taken whole, so a path containing '=' still works
        // without a label.
        if (eq != std::string::npos && eq > 0 && !fs::exists(entry, ec)) {
            d.label = entry.substr(0, eq);
            d.file = entry.substr(eq + 1);
        } else {
            d.file = entry;
        }
        if (auto problem = CheckDocument(d.file)) {
            error = "bad balancing document: " + *problem;
            return std::nullopt;
        }
        // An absolute path lets the plan be run from another working folder.
        d.file = fs::absolute(d.file).lexically_normal();
        if (d.label.empty()) d.label = d.file.stem().string();
        docs.push_back(d);
    }
    // Two documents of the same name get their position after it, so the report tells them apart.
    std::set<std::string> seen;
    for (size_t i = 0; i < docs.size(); ++i) {
        const std::string base = docs[i].label;
        // Three documents labelled base become base, base-2 and base-3; a number already taken is
        // passed over.
        for (int n = 2; !seen.insert(docs[i].label).second; ++n) docs[i].label = base + "-" + std::to_string(n);
    }
    if (!o.save.empty()) {
        if (auto problem = CheckSave(o.save)) {
            error = "bad saved game: " + *problem;
            return std::nullopt;
        }
    }
    if (!o.fakeNow.empty()) {
        engine::DateTime when;
        if (!engine::DateTime::TryParseIso(o.fakeNow, engine::DateTimeKind::Local, when)) {
            error = "--start must be a local date-time like 2027-01-04T09:00:00, not \"" + o.fakeNow + "\"";
            return std::nullopt;
        }
    }
    // Written as a negation so that NaN is refused as well.
    if (!(o.seconds > 0)) {
        error = "--hours, --minutes, --seconds: the game time must be above 0";
        return std::nullopt;
    }

    // Every combination of the forced groups, the tests in their own order.
    std::vector<std::map<std::string, int>> combos{{}};
    // Starting from one empty combination means that a plan without forced groups still gets its
    // runs. Two tests with two groups each grow it to 2 and then 4.
    for (const auto& [test, groups] : o.ab) {
        std::vector<std::map<std::string, int>> next;
        for (const auto& c : combos)
            for (int g : groups) {
                auto with = c;
                with[test] = g;
                next.push_back(with);
            }
        combos = std::move(next);
    }

    std::vector<RunSpec> runs;
    const fs::path save = o.save.empty() ? fs::path() : fs::absolute(o.save).lexically_normal();
    // The seed counter is 64 bits wide because a 32-bit one would wrap after 4294967295 and never
    // end the loop.
    for (const auto& d : docs)
        for (const auto& c : combos)
            for (uint64_t seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
                RunSpec r;
                // Ids count from 1 with the seed changing fastest, so with ten seeds the ids 11 to
                // 20 are the next combination, or the next document.
                r.id = int(runs.size()) + 1;
                r.seed = uint32_t(seed);
                r.label = d.label;
                r.data = d.file;
                r.seconds = o.seconds;
                r.ab = c;
                r.save = save;
                r.fakeNow = o.fakeNow;
                runs.push_back(r);
            }
    return runs;
}

std::string WritePlan(const std::vector<RunSpec>& runs) {
    std::string text = "# brackenly-lab plan: one run per line; `brackenly-lab run --only A-B` takes a slice by id\n";
    for (const auto& r : runs) text += r.ToLine() + "\n";
    return text;
}

std::optional<std::vector<RunSpec>> ReadPlan(const fs::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the plan " + file.string();
        return std::nullopt;
    }
    std::vector<RunSpec> runs;
    std::set<int> ids;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines count too, so the number in an error matches the file.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        // A new string for each line, since FromLine takes leftover text for a failure.
        std::string problem;
        auto run = RunSpec::FromLine(line, problem);
        if (!run) {
            error = file.string() + ":" + std::to_string(lineNumber) + ": not a run: " + problem;
            return std::nullopt;
        }
        if (!ids.insert(run->id).second) {
            error = file.string() + ":" + std::to_string(lineNumber) + ": run " + std::to_string(run->id) +
                    " is listed twice";
            return std::nullopt;
        }
        runs.push_back(*run);
    }
    return runs;
}

std::optional<std::vector<std::pair<int, int>>> ParseRanges(const std::string& text) {
    std::vector<std::pair<int, int>> ranges;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        const auto dash = item.find('-');
        auto number = [](const std::string& t, int& out) {
            // Nine digits at most keep the value within an int; zero is refused below because ids
            // start at 1.
            if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
            out = std::atoi(t.c_str());
            return out > 0;
        };
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!number(item, a)) return std::nullopt;
            b = a;
        } else if (!number(item.substr(0, dash), a) || !number(item.substr(dash + 1), b) || a > b) {
            return std::nullopt;
        }
        ranges.emplace_back(a, b);
    }
    // Empty text ends up here. An empty item, as in "1,,3", was refused above, but a trailing
    // comma yields no item and is accepted.
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

// Both ends belong to a range, and overlapping ranges do no harm.
bool InRanges(const std::vector<std::pair<int, int>>& ranges, int id) {
    return std::any_of(ranges.begin(), ranges.end(), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

} // namespace orrivex::tools::lab
