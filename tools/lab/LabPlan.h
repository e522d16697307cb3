// A sweep of the balance lab is a plain list of runs, one JSON object per line, so that a batch
// scheduler can hand slices of it to many machines (`brackenly-lab run --only 1-50 runs.txt`). Each
// run names its seed, its balancing document (path and label), its game time, its forced A/B groups,
// the save it starts from (or none: a fresh game) and the local date-time the game starts at.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::tools::lab {

struct RunSpec {
    int id = 0;
    uint32_t seed = 0;
    std::string label;             // the document's name in the report
    std::filesystem::path data;    // the balancing document
    double seconds = 0;            // game time
    std::map<std::string, int> ab; // forced A/B groups; absent tests keep the run's own draw
    std::filesystem::path save;    // a saved game file or data folder to start from; empty: fresh
    std::string fakeNow;           // local date-time the game starts at; empty: the real clock

    std::string ToLine() const;
    // Nothing and `error` set when the line is not a run.
    static std::optional<RunSpec> FromLine(const std::string& line, std::string& error);
    bool operator==(const RunSpec&) const = default;
};

struct PlanOptions {
    std::vector<std::string> data; // FILE or LABEL=FILE; empty: the shipped document
    uint32_t firstSeed = 1, lastSeed = 10;
    double seconds = 3600;
    std::map<std::string, std::vector<int>> ab; // each test's groups; the plan crosses them
    std::filesystem::path save;
    std::string fakeNow = "2027-01-04T09:00:00";
};

// Checks the documents with the game's own loader and the save with the game's own reader, and lists
// the runs: every seed for every document and every combination of forced groups. Nothing and `error`
// set when a document, the save or an option is wrong.
std::optional<std::vector<RunSpec>> MakePlan(const PlanOptions& options, const std::filesystem::path& shippedData,
                                             std::string& error);

// Reads a plan file (blank lines and lines starting with '#' are skipped).
std::optional<std::vector<RunSpec>> ReadPlan(const std::filesystem::path& file, std::string& error);
std::string WritePlan(const std::vector<RunSpec>& runs);

// "3", "1-50", "1-10,20,30-35": the run ids a slice takes. Nothing when the text is not such a list.
std::optional<std::vector<std::pair<int, int>>> ParseRanges(const std::string& text);
bool InRanges(const std::vector<std::pair<int, int>>& ranges, int id);

// "N" or "A-B" seeds.
bool ParseSeeds(const std::string& text, uint32_t& first, uint32_t& last);
// "TEST=G,G,..." into the plan's A/B options.
bool ParseAbOption(const std::string& text, std::map<std::string, std::vector<int>>& ab, std::string& error);

// One line when the document is not one the game would start with, else nothing.
std::optional<std::string> CheckDocument(const std::filesystem::path& file);
std::optional<std::string> CheckSave(const std::filesystem::path& fileOrFolder);

} // namespace orrivex::tools::lab
