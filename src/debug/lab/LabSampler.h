// The balance lab's sampler (--samples FILE): once a game-minute, from the start of the process, it
// writes one line of the run's progress read from the real game state: gold, crystals, wave, player
// level, highest merge level, total damage per second, prestige count, castle health, seconds spent in
// boss fights, castle defeats, screens opened, the gold ledger by source and sink, the run's A/B
// groups, the seconds spent in the current wave so far, the game-second at which each milestone was first reached, and the waves passed (with their
// durations) and lost since the previous line. A last line follows at quit when the run ended between
// two minutes. Each line is flushed as it is written, so a run that crashes keeps what it sampled.
//
// A file named *.csv gets comma-separated columns under a header (lists joined by ';'); any other name
// gets JSON Lines. Milestones not reached yet are null (JSON) or empty (CSV); one already reached when
// the run starts (a run from a given save) counts as reached at 0.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Component.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::debug {

class LabSampler : public engine::Component {
public:
    enum class Format { JsonLines, Csv };

    // The milestones, in the order of the columns.
    static constexpr std::array<const char*, 6> MilestoneNames = {"firstMerge", "tutorialEnd",   "firstBossKill",
                                                                  "level15",    "firstPrestige", "wave100"};

    struct Hooks {
        // The A/B tests whose groups each line carries, and how to read a group.
        std::vector<std::string> abTests;
        std::function<int(const std::string& test)> abGroup;
        // The screen open now (any identity; null when none), to count screens opened.
        std::function<const void*()> currentScreen;
    };

    LabSampler(std::filesystem::path file, Hooks hooks, float interval = 60.0f);
    ~LabSampler() override;

    static Format FormatFor(const std::filesystem::path& file);

    // Empty when the file is open for writing, else why not.
    const std::string& error() const { return error_; }
    int linesWritten() const { return lines_; }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct Sample;
    void Observe(double now);
    void Write(double now);
    Sample Collect(double now) const;

    std::filesystem::path file_;
    Hooks hooks_;
    float interval_;
    Format format_;
    std::FILE* out_ = nullptr;
    std::string error_;
    core::util::ListenerOwner listeners_;

    bool started_ = false;
    double nextSampleAt_ = 0.0;
    double lastSampleAt_ = -1.0;
    int lines_ = 0;

    // What the frames have seen so far.
    double bossSeconds_ = 0.0;
    double lastFrameAt_ = 0.0;
    int defeats_ = 0;
    int bossesLost_ = 0;
    int screens_ = 0;
    const void* lastScreen_ = nullptr;
    int lastWave_ = -1;
    int lastSubLevel_ = -1;
    double waveStartedAt_ = 0.0;
    std::array<std::optional<double>, MilestoneNames.size()> milestones_{};
    std::vector<std::pair<int, double>> wavesPassed_; // since the last line
    std::vector<int> defeatWaves_;                    // since the last line
};

} // namespace orrivex::debug
