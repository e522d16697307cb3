/*
 * Records the progress of a run as lines of CSV or JSON. Each Update first lets Observe compare
 * the game state with the previous frame, which yields boss time, lost fights, passed waves,
 * screens and milestones, and then calls Write if a line is due. Write adds the momentary values
 * from Collect. Castle defeats come in separately, through the listener that Start registers.
 * Counters run on for the whole run, while the two wave lists are emptied after each successful
 * line.
 */
#include "debug/lab/LabSampler.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/TutorialState.h"
#include "core/rules/GoldLedger.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/GameTime.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace orrivex::debug {

using core::GameDataController;
using core::GoldLedger;

using engine::Log;

namespace {

// Update and OnApplicationQuit both take their time from here, so all stamps share one clock; it
// reads 0 without a GameTime instance.
double Now() { return engine::GameTime::Instance ? engine::GameTime::Instance->unscaledTimeAsDouble : 0.0; }

// Numbers as JSON and CSV both read them; a non-finite value (a broken economy) stays visible as text.
std::string Number(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\"");
    // Seventeen significant digits read back as the same double. The longest such text has 24
    // characters, so it fits with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Seconds(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

} // namespace

// The values read at the moment of writing, as opposed to those Observe accumulates. The zeros are
// what a line shows when there is no GameDataController.
struct LabSampler::Sample {
    double t = 0;
    double gold = 0;
    int crystals = 0;
    int wave = 0;
    int subLevel = 0;
    int playerLevel = 0;
    int maxMergeLevel = 0;
    double dps = 0;
    int prestiges = 0;
    int castleHealth = 0;
    int tutorial = 0;
};

// A zero or negative interval becomes 60, since the catch-up loop in Update would never end
// without a positive step. format_ is derived from the member file_, which is declared earlier and
// so already set; the parameter has been moved from by then.
LabSampler::LabSampler(std::filesystem::path file, Hooks hooks, float interval)
    : file_(std::move(file)), hooks_(std::move(hooks)), interval_(interval > 0 ? interval : 60.0f),
      format_(FormatFor(file_)) {
    out_ = std::fopen(file_.c_str(), "w");
    // Failure does not throw: error() tells the reason, and Write returns at once while out_ is
    // null.
    if (!out_) {
        error_ = "cannot write the samples file " + file_.string() + ": " + std::strerror(errno);
        return;
    }
    if (format_ == Format::Csv) {
        // The column order here must match the CSV branch of Write, including the ledger, test and
        // milestone groups added below.
        std::string header = "t,gold,crystals,wave,subLevel,playerLevel,maxMergeLevel,dps,prestiges,castleHealth,"
                             "bossSeconds,defeats,bossesLost,screens,tutorial,waveSeconds";
        for (auto name : GoldLedger::Names) header += ",gained." + std::string(name);
        for (auto name : GoldLedger::Names) header += ",spent." + std::string(name);
        for (const auto& test : hooks_.abTests) header += ",ab." + test;
        for (const char* name : MilestoneNames) header += ",milestone." + std::string(name);
        header += ",wavesPassed,defeatWaves\n";
        std::fputs(header.c_str(), out_);
        std::fflush(out_);
    }
}

// The listener captures this, so it has to go before the object does. out_ may already be null
// after a failed write.
LabSampler::~LabSampler() {
    core::util::EventManager::RemoveListener(core::util::EventName::CastleHealthDepleted, listeners_);
    if (out_) std::fclose(out_);
}

LabSampler::Format LabSampler::FormatFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // "RUN.CSV" counts as CSV too. The cast is needed because tolower is undefined for negative
    // char values.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".csv" ? Format::Csv : Format::JsonLines;
}

void LabSampler::Start() {
    core::util::EventManager::AddListener(core::util::EventName::CastleHealthDepleted, listeners_, [this] {
        ++defeats_;
        // The wave is noted at the moment of defeat. Without a GameDataController only the counter
        // rises, so the list can be shorter than the count.
        if (GameDataController* gd = GameDataController::Instance) defeatWaves_.push_back(gd->EnemyLevel());
    });
}

void LabSampler::Update() {
    const double now = Now();
    Observe(now);
    // nextSampleAt_ starts at 0, so the first frame writes a line. The small tolerance accepts a
    // clock that lands a rounding error short of the mark.
    if (now + 1e-6 >= nextSampleAt_) {
        Write(now);
        while (nextSampleAt_ <= now + 1e-6) nextSampleAt_ += interval_;
    }
}

void LabSampler::OnApplicationQuit() {
    const double now = Now();
    Observe(now);
    // Avoids a near copy of a line written less than a second ago. lastSampleAt_ starts at -1, so
    // a run that quits at time 0 without a line still gets one.
    if (now - lastSampleAt_ >= 1.0) Write(now);
}

void LabSampler::Observe(double now) {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    const auto& save = gd->Saved();
    const int wave = save.enemyData.enemyLevel;
    const int subLevel = save.enemyData.enemySubLevel;
    const int packCount = gd->PackCount();
    // The first frame with data only sets the baseline. Otherwise a run loaded at wave 40 would
    // differ from the initial -1 and be treated as a wave change.
    if (!started_) {
        started_ = true;
        lastFrameAt_ = now;
        lastWave_ = wave;
        lastSubLevel_ = subLevel;
        waveStartedAt_ = now;
    }
    // A sub-level equal to the pack count is the boss fight. The elapsed time is charged to the
    // state of the previous frame, so this must run before lastSubLevel_ is updated.
    if (lastSubLevel_ == packCount) bossSeconds_ += now - lastFrameAt_;
    lastFrameAt_ = now;

    if (wave != lastWave_) {
        // Only a step of exactly one is a passed wave. Any other jump, such as from 40 back to 1,
        // just restarts the wave clock.
        if (wave == lastWave_ + 1) wavesPassed_.emplace_back(lastWave_, now - waveStartedAt_);
        waveStartedAt_ = now;
    } else if (lastSubLevel_ == packCount && subLevel < packCount) {
        // waveStartedAt_ is left alone, so the duration of a wave includes its lost boss attempts.
        ++bossesLost_; // the boss fight ended without a kill: the wave starts over
    }
    lastWave_ = wave;
    lastSubLevel_ = subLevel;

    if (hooks_.currentScreen) {
        const void* screen = hooks_.currentScreen();
        // Counts each change to another open screen. Null is remembered as well, so closing a
        // screen and opening the same one again counts twice.
        if (screen && screen != lastScreen_) ++screens_;
        lastScreen_ = screen;
    }

    const auto& life = save.persistentPlayerData;
    // The order must match MilestoneNames, since the index is all that links a condition to its
    // name.
    const bool reached[MilestoneNames.size()] = {
        life.lifetimeMaxWeaponLevel >= 2 || save.playerData.maxMergeLevel >= 2,
        int(life.tutorialState) > int(core::data::TutorialState::TapExplanation),
        life.lifetimeMaxWave >= 2 || wave >= 2 || life.prestigeCount > 0,
        save.playerData.playerLevel >= 15,
        life.prestigeCount >= 1,
        life.lifetimeMaxWave >= 100 || wave >= 100,
    };
    // The first time is kept for good. Observe runs before the first Write, so lines_ is still 0
    // on the first frame: a milestone found at 0.4 s is stamped 0, one reached at 75.2 s is
    // stamped 75.2.
    for (size_t i = 0; i < milestones_.size(); ++i)
        if (reached[i] && !milestones_[i]) milestones_[i] = lines_ == 0 && now < 1.0 ? 0.0 : now;
}

LabSampler::Sample LabSampler::Collect(double now) const {
    Sample s;
    s.t = now;
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return s;
    const auto& save = gd->Saved();
    s.gold = save.playerData.playerGold;
    s.crystals = save.inventoryData.playerCrystal;
    s.wave = save.enemyData.enemyLevel;
    s.subLevel = save.enemyData.enemySubLevel;
    s.playerLevel = save.playerData.playerLevel;
    s.maxMergeLevel = save.playerData.maxMergeLevel;
    s.dps = gd->GetTotalWeaponDps();
    s.prestiges = save.persistentPlayerData.prestigeCount;
    s.castleHealth = save.playerData.castleHealth;
    s.tutorial = int(save.persistentPlayerData.tutorialState);
    return s;
}

void LabSampler::Write(double now) {
    if (!out_) return;
    const Sample s = Collect(now);
    GameDataController* gd = GameDataController::Instance;
    // Without a controller a default ledger is used, so the CSV row keeps all its columns.
    const GoldLedger ledger = gd ? gd->goldLedger : GoldLedger{};
    std::vector<int> groups;
    // One entry per test, 0 when no abGroup hook is set, so the groups line up with the header and
    // with abTests.
    for (const auto& test : hooks_.abTests) groups.push_back(hooks_.abGroup ? hooks_.abGroup(test) : 0);

    std::string line;
    if (format_ == Format::JsonLines) {
        line = "{\"t\":" + Seconds(s.t) + ",\"gold\":" + Number(s.gold) +
               ",\"crystals\":" + std::to_string(s.crystals) + ",\"wave\":" + std::to_string(s.wave) +
               ",\"subLevel\":" + std::to_string(s.subLevel) + ",\"playerLevel\":" + std::to_string(s.playerLevel) +
               ",\"maxMergeLevel\":" + std::to_string(s.maxMergeLevel) + ",\"dps\":" + Number(s.dps) +
               ",\"prestiges\":" + std::to_string(s.prestiges) + ",\"castleHealth\":" + std::to_string(s.castleHealth) +
               ",\"bossSeconds\":" + Seconds(bossSeconds_) + ",\"defeats\":" + std::to_string(defeats_) +
               ",\"bossesLost\":" + std::to_string(bossesLost_) + ",\"screens\":" + std::to_string(screens_) +
               ",\"tutorial\":" + std::to_string(s.tutorial) + ",\"waveSeconds\":" + Seconds(now - waveStartedAt_);
        // Amounts and GoldLedger::Names are matched by index.
        auto flows = [&](const char* key, const auto& amounts) {
            line += std::string(",\"") + key + "\":{";
            for (size_t i = 0; i < amounts.size(); ++i)
                line += (i ? ",\"" : "\"") + std::string(GoldLedger::Names[i]) + "\":" + Number(amounts[i]);
            line += "}";
        };
        flows("goldGained", ledger.gained);
        flows("goldSpent", ledger.spent);
        line += ",\"ab\":{";
        // Test names come from the hooks, so dump() quotes and escapes them; the ledger and
        // milestone names are fixed and go in as they are.
        for (size_t i = 0; i < groups.size(); ++i)
            line += (i ? "," : "") + nlohmann::json(hooks_.abTests[i]).dump() + ":" + std::to_string(groups[i]);
        line += "},\"milestones\":{";
        for (size_t i = 0; i < milestones_.size(); ++i)
            line += (i ? ",\"" : "\"") + std::string(MilestoneNames[i]) +
                    "\":" + (milestones_[i] ? Seconds(*milestones_[i]) : std::string("null"));
        line += "},\"wavesPassed\":[";
        for (size_t i = 0; i < wavesPassed_.size(); ++i)
            line +=
                (i ? ",[" : "[") + std::to_string(wavesPassed_[i].first) + "," + Seconds(wavesPassed_[i].second) + "]";
        line += "],\"defeatWaves\":[";
        for (size_t i = 0; i < defeatWaves_.size(); ++i) line += (i ? "," : "") + std::to_string(defeatWaves_[i]);
        line += "]}\n";
    } else {
        auto csvNumber = [](double v) {
            std::string n = Number(v);
            // Number quotes non-finite values for JSON; here "inf" loses its first and last
            // character and the bare word goes into the cell.
            if (!n.empty() && n.front() == '"') n = n.substr(1, n.size() - 2);
            return n;
        };
        line = Seconds(s.t) + "," + csvNumber(s.gold) + "," + std::to_string(s.crystals) + "," +
               std::to_string(s.wave) + "," + std::to_string(s.subLevel) + "," + std::to_string(s.playerLevel) + "," +
               std::to_string(s.maxMergeLevel) + "," + csvNumber(s.dps) + "," + std::to_string(s.prestiges) + "," +
               std::to_string(s.castleHealth) + "," + Seconds(bossSeconds_) + "," + std::to_string(defeats_) + "," +
               std::to_string(bossesLost_) + "," + std::to_string(screens_) + "," + std::to_string(s.tutorial) + "," +
               Seconds(now - waveStartedAt_);
        for (double v : ledger.gained) line += "," + csvNumber(v);
        for (double v : ledger.spent) line += "," + csvNumber(v);
        for (int g : groups) line += "," + std::to_string(g);
        // An unreached milestone still writes its comma, which keeps the later columns in place.
        for (const auto& m : milestones_) line += "," + (m ? Seconds(*m) : std::string());
        line += ",";
        // The list stays in one cell because it uses no commas: waves 3 and 4 passed in 41.2 s and
        // 50 s give 3:41.200;4:50.000.
        for (size_t i = 0; i < wavesPassed_.size(); ++i)
            line += (i ? ";" : "") + std::to_string(wavesPassed_[i].first) + ":" + Seconds(wavesPassed_[i].second);
        line += ",";
        for (size_t i = 0; i < defeatWaves_.size(); ++i) line += (i ? ";" : "") + std::to_string(defeatWaves_[i]);
        line += "\n";
    }
    // fputs may only fill the buffer, so a full disk can show up as late as the flush; both
    // results are checked.
    if (std::fputs(line.c_str(), out_) < 0 || std::fflush(out_) != 0) {
        Log::Error("Lab samples not written to {}: {}", file_.string(), std::strerror(errno));
        std::fclose(out_);
        // A null out_ turns later writes into no-ops, so the error is logged once, and keeps the
        // destructor from closing the file again.
        out_ = nullptr;
        return;
    }
    // Reached only after a successful write, so each passed or lost wave appears in one line.
    wavesPassed_.clear();
    defeatWaves_.clear();
    lastSampleAt_ = now;
    ++lines_;
}

} // namespace orrivex::debug
