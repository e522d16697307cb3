/*
 * Plays the part of an online game service: it signs in by a script, counts achievement steps and
 * records what happened. The constructor restores achievements, history and the refusal count, but
 * not the sign-in, so each run starts signed out. Public calls change the state first, then Note
 * adds a history entry and asks for a batched save that builds the record from the members at that
 * later moment. Callbacks come back through the dispatcher, never from inside the call.
 */
#include "platform/DesktopGameService.h"

#include "engine/Log.h"
#include "platform/Dispatcher.h"

#include <algorithm>
#include <cstdint>

namespace orrivex::platform {
using engine::Log;

namespace {
constexpr size_t ServiceHistoryKept = 100;
}

DesktopGameService::DesktopGameService(const DesktopContext& context)
    : dispatcher_(context.dispatcher), settings_(context.settings, "gameService"),
      file_(context.dataFolder, "game_service.json") {
    file_.Load([this](const Record& stored) {
        auto list = stored.find("achievements");
        if (list == stored.end() || !list->is_array()) return;
        for (const auto& item : *list) {
            // Each entry is tried on its own: one with no id or step count, or with a wrong type,
            // is skipped and the rest still load. A negative count is raised to 0.
            try {
                AchievementProgress a;
                a.id = item.at("id").get<std::string>();
                a.currentSteps = std::max(0, item.at("currentSteps").get<int>());
                a.lastIncremented = item.value("lastIncremented", "");
                if (!a.id.empty()) achievements_.push_back(std::move(a));
            } catch (const nlohmann::json::exception&) {
                Log::Warning("{}: skipped an achievement entry that is not as the service writes it",
                             file_.Path().string());
            }
        }
        if (auto h = stored.find("history"); h != stored.end() && h->is_array()) history_ = *h;
        rejected_ = std::max(0, stored.value("rejectedIncrements", 0));
    });
}

DesktopGameService::~DesktopGameService() {
    // Posted answers and sign-ins hold this object, so they are cancelled first.
    dispatcher_.Cancel(this);
    // Before the members the record is made from go; a batch the disk refused is not tried again
    // by the file's own end, which would build it from those members after they have gone.
    file_.Close();
}

void DesktopGameService::Note(const Record& entry) {
    Record stamped{{"time", RecordFile::Timestamp()}};
    // The stamp is laid down first and the entry merged over it, so an entry with its own "time"
    // would replace the stamp.
    stamped.update(entry);
    RecordFile::Append(history_, std::move(stamped), ServiceHistoryKept);
    // Written with the batch (pause, quit, every few seconds), built from the state of that moment.
    file_.SaveSoon([this] { return MakeRecord(); });
}

Record DesktopGameService::MakeRecord() const {
    Record list = Record::array();
    for (const auto& a : achievements_)
        list.push_back(Record{{"id", a.id}, {"currentSteps", a.currentSteps}, {"lastIncremented", a.lastIncremented}});
    return Record{{"signedIn", signedIn_},
                  {"player", signedIn_ ? settings_.Text("playerName", "Desktop Player") : ""},
                  {"achievements", std::move(list)},
                  {"rejectedIncrements", rejected_},
                  {"history", history_}};
}

void DesktopGameService::Activate(bool debugLogging) {
    debugLogging_ = debugLogging;
    Note({{"event", "activate"}, {"debugLogging", debugLogging}});
}

void DesktopGameService::Authenticate(SignInCallback done) {
    // The attempt number is taken at the call, not when the answer comes, so overlapping sign-ins
    // keep their own steps of the script: the first call is 0, the second 1.
    int attempt = signInAttempts_++;
    dispatcher_.Post(this, settings_.Seconds("signInDelaySeconds", 1.0), [this, attempt, done = std::move(done)] {
        std::string outcome = settings_.Scripted("signIn", attempt, "success");
        std::string message;
        if (outcome == "success") {
            signedIn_ = true;
        } else {
            if (outcome != "failed" && outcome != "cancelled")
                Log::Warning("Setting gameService/signIn '{}' is not success, failed or cancelled; sign-in fails",
                             outcome);
            // A later attempt that fails also signs out a player whom an earlier one had signed
            // in.
            signedIn_ = false;
            message = outcome == "cancelled" ? "Sign-in cancelled by the player" : "Sign-in failed";
        }
        if (debugLogging_) Log::Info("Game service: sign-in {}", signedIn_ ? "succeeded" : message);
        Note({{"event", "signIn"}, {"result", outcome}});
        if (done) done(signedIn_, message);
    });
}

void DesktopGameService::Answer(IncrementCallback done, bool success) {
    // The task uses no member, but it is posted under this object so that the destructor's cancel
    // covers it too.
    dispatcher_.Post(this, settings_.Seconds("incrementDelaySeconds", 0.2), [done = std::move(done), success] {
        if (done) done(success);
    });
}

void DesktopGameService::IncrementAchievement(const std::string& achievementId, int steps, IncrementCallback done) {
    const char* refusal = nullptr;
    // The first reason that applies is the one recorded. With requireSignIn off, increments count
    // while signed out as well.
    if (!signedIn_ && settings_.Flag("requireSignIn", true)) refusal = "not signed in";
    else if (achievementId.empty()) refusal = "no achievement id";
    else if (steps < 1) refusal = "steps must be 1 or more";
    if (refusal) {
        ++rejected_;
        if (debugLogging_)
            Log::Info("Game service: increment of '{}' by {} refused: {}", achievementId, steps, refusal);
        Note({{"event", "incrementRefused"}, {"id", achievementId}, {"steps", steps}, {"reason", refusal}});
        return Answer(std::move(done), false);
    }
    auto it = std::find_if(achievements_.begin(), achievements_.end(),
                           [&](const AchievementProgress& a) { return a.id == achievementId; });
    if (it == achievements_.end())
        it = achievements_.insert(achievements_.end(), AchievementProgress{achievementId, 0, {}});
    // The sum is made in 64 bits and capped, since an int could overflow: 2147483640 plus 10 gives
    // 2147483650, which is stored as 2147483647.
    it->currentSteps = int(std::min<int64_t>(int64_t(it->currentSteps) + steps, INT32_MAX));
    it->lastIncremented = RecordFile::Timestamp();
    if (debugLogging_) Log::Info("Game service: '{}' incremented by {} to {}", achievementId, steps, it->currentSteps);
    Note({{"event", "increment"}, {"id", achievementId}, {"steps", steps}, {"currentSteps", it->currentSteps}});
    Answer(std::move(done), true);
}

} // namespace orrivex::platform
