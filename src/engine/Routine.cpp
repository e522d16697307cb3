/*
 * Carries coroutines from one wait to the next. Start runs a routine at once through Run, which
 * makes its task the current one; when the routine awaits something, the awaiter writes a
 * WaitState into that task. The phase methods then hand ResumeWhere a test, and it runs the
 * innermost frame of each task that passes. Stopping or finishing a task just flags it; Collect
 * frees the frames later, so tasks_ does not shrink while a resume pass walks it.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>

namespace orrivex::engine {

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; the game's routines must not throw");
    std::abort();
}

// A finished child hands control straight to the parent that awaited it, and innermost moves back
// to the parent so that its next wait resumes the right frame. A top-level routine has no
// continuation: the noop handle returns control to resume() in Run, where root.done() is now true.
std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto next = h.promise().continuation;
    if (next) {
        if (auto* s = RoutineScheduler::Instance; s && s->Current()) s->Current()->innermost = next;
        return next;
    }
    return std::noop_coroutine();
}

// Starts the child by returning its handle, with no trip through the scheduler. innermost becomes
// the child, so later phases resume it rather than the parent. The task stays the same one, so the
// child's own first wait replaces the Child mark set here.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    if (auto* s = RoutineScheduler::Instance; s && s->Current()) {
        s->Current()->innermost = handle_;
        s->SetChildWait();
    }
    return handle_;
}

// ---- awaiters ----

namespace {
RoutineScheduler& Sched() { return *RoutineScheduler::Instance; }
} // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::Seconds, Sched().Time().timeAsDouble + seconds, 0, {}});
}
void WaitSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::SecondsRealtime, Sched().Time().unscaledTimeAsDouble + seconds, 0, {}});
}
// Zero and negative counts become one frame. At frame 100 a wait of 2 stores 102.
void WaitFrames::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::Frames, 0.0, Sched().Time().frameCount + std::max(1, frames), {}});
}
// The awaiter is done with its predicate once it has handed it over.
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::Until, 0.0, 0, std::move(predicate)});
}
void WaitWhile::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::While, 0.0, 0, std::move(predicate)});
}
void EndOfFrameAwaiter::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::EndOfFrame, 0.0, 0, {}});
}
void FixedStepAwaiter::await_suspend(std::coroutine_handle<>) const {
    Sched().SetWait({WaitKind::FixedStep, 0.0, 0, {}});
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(GameTime& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) Destroy(*t);
    tasks_.clear();
    if (Instance == this) Instance = nullptr;
}

// Each task is counted in one slot of waiting_, that of its present kind, from Start until
// Collect. The early exits of the phase methods rest on these counts.
void RoutineScheduler::SetKind(RoutineTask& task, WaitKind kind) {
    --waiting_[size_t(task.wait.kind)];
    ++waiting_[size_t(kind)];
    task.wait.kind = kind;
}

// The early return lets a task be stopped twice while stopped_ and the owner's routineCount_
// change once.
void RoutineScheduler::MarkStopped(RoutineTask& task) {
    if (task.stopped) return;
    task.stopped = true;
    ++stopped_;
    if (task.owner) --task.owner->routineCount_;
}

void RoutineScheduler::SetWait(WaitState wait) {
    if (!current_) return;
    const WaitKind kind = wait.kind;
    // The new state first takes the old kind, so that SetKind lowers the count the task is really
    // in. Going from None to Seconds must take one from None; with the new kind already in place
    // it would be taken from Seconds.
    wait.kind = current_->wait.kind;
    current_->wait = std::move(wait);
    SetKind(*current_, kind);
    current_->waitSetFrame = time_.frameCount;
}

void RoutineScheduler::SetChildWait() {
    if (!current_) return;
    SetKind(*current_, WaitKind::None);
    current_->wait = WaitState{};
    SetKind(*current_, WaitKind::Child);
}

// A routine can start another from its own body, so Run nests and restores the previous Instance
// and current_ afterwards. The task reference survives growth of tasks_ because the vector holds
// pointers. The running flag keeps Collect away from the frame while it executes.
void RoutineScheduler::Run(RoutineTask& task, std::coroutine_handle<> h) {
    RoutineScheduler* previousInstance = Instance;
    Instance = this;
    RoutineTask* previous = current_;
    current_ = &task;
    task.running = true;
    SetKind(task, WaitKind::None);
    task.wait.predicate = nullptr;
    task.wait.target = 0.0;
    task.wait.frames = 0;
    h.resume();
    task.running = false;
    current_ = previous;
    Instance = previousInstance;
    if (task.root.done()) MarkStopped(task);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.Release();
    task->innermost = task->root;
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    ++waiting_[size_t(WaitKind::None)];
    if (owner) ++owner->routineCount_;
    // Taken before Run, because a routine that never waits may be finished and freed by the
    // Collect below; its handle is then non-zero but IsRunning gives false.
    RoutineHandle handle{t.id};
    Run(t, t.root);
    if (!resuming_) Collect();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id) MarkStopped(*t);
    if (!resuming_) Collect();
}

// A null owner stops the routines that were started without one.
void RoutineScheduler::StopAll(Component* owner) {
    // Most components that stop their routines (every component of an object set inactive) have none.
    if (!owner || owner->routineCount_ > 0)
        for (auto& t : tasks_)
            if (t->owner == owner) MarkStopped(*t);
    if (!resuming_) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& t : tasks_)
        if (t->id == handle.id) return !t->stopped;
    return false;
}

int RoutineScheduler::Count() const {
    return int(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->stopped; }));
}

int RoutineScheduler::CountFor(const Component* owner) const {
    return int(std::count_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return !t->stopped && t->owner == owner; }));
}

void RoutineScheduler::Destroy(RoutineTask& task) {
    if (task.root) {
        // The handles are cleared first, so a second call during destruction finds nothing to
        // destroy.
        auto root = task.root;
        task.root = {};
        task.innermost = {};
        root.destroy();
    }
}

void RoutineScheduler::Collect() {
    // A running routine's frame cannot be destroyed from inside itself; it goes at the next safe point.
    auto gone = [](const std::unique_ptr<RoutineTask>& t) { return t->stopped && !t->running; };
    if (stopped_ == 0 || std::none_of(tasks_.begin(), tasks_.end(), gone)) return;
    std::vector<std::unique_ptr<RoutineTask>> dead;
    // Stable, because ResumeWhere relies on tasks_ staying in rising id order.
    auto it = std::stable_partition(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->stopped || t->running; });
    for (auto i = it; i != tasks_.end(); ++i) {
        --stopped_;
        --waiting_[size_t((*i)->wait.kind)];
        dead.push_back(std::move(*i));
    }
    // The dead tasks leave tasks_ and the counts before their frames are destroyed, so code run by
    // the destructors meets a consistent list.
    tasks_.erase(it, tasks_.end());
    for (auto& t : dead) Destroy(*t); // destructors of locals may start or stop other routines
}

template <class Ready>
void RoutineScheduler::ResumeWhere(const Ready& ready) {
    bool outer = !resuming_;
    resuming_ = true;
    // Routines started while resuming wait for a later phase, so walk only those present now.
    std::vector<uint64_t> nested;
    std::vector<uint64_t>& ids = outer ? visit_ : nested;
    ids.clear();
    for (auto& t : tasks_)
        if (!t->stopped) ids.push_back(t->id);
    size_t cursor = 0;
    for (uint64_t id : ids) {
        // tasks_ only grows at the end while resuming and ids increase, so search forward.
        RoutineTask* task = nullptr;
        for (; cursor < tasks_.size(); ++cursor) {
            if (tasks_[cursor]->id == id) {
                task = tasks_[cursor].get();
                break;
            }
            if (tasks_[cursor]->id > id) break;
        }
        // Readiness is asked just before resuming, so a routine sees what earlier ones changed.
        if (!task || task->stopped) continue;
        if (task->owner && task->owner->IsPendingDestroy()) continue; // its owner goes at the end of the frame
        if (!ready(*task)) continue;
        Run(*task, task->innermost);
    }
    if (outer) {
        resuming_ = false;
        Collect();
    }
}

// waitSetFrame holds a routine back until a later frame than the one it began waiting in, so even
// WaitUntil with a true predicate takes a frame. eps absorbs rounding: a target of 10.5 is met at
// 10.4999995. An empty predicate never ends a WaitUntil but ends a WaitWhile at the first check.
void RoutineScheduler::ResumeFrameWaits() {
    const int frame = time_.frameCount;
    const double now = time_.timeAsDouble;
    const double nowReal = time_.unscaledTimeAsDouble;
    constexpr double eps = 1e-6;
    ResumeWhere([&](const RoutineTask& t) {
        if (t.waitSetFrame >= frame) return false;
        switch (t.wait.kind) {
        case WaitKind::Seconds: return now + eps >= t.wait.target;
        case WaitKind::SecondsRealtime: return nowReal + eps >= t.wait.target;
        case WaitKind::Frames: return frame >= t.wait.frames;
        case WaitKind::Until: return t.wait.predicate && t.wait.predicate();
        case WaitKind::While: return !t.wait.predicate || !t.wait.predicate();
        default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // With no routine waiting for this phase only the collection of stopped ones is left to do.
    if (!resuming_ && waiting_[size_t(WaitKind::EndOfFrame)] == 0) return Collect();
    // There is no frame check here: a wait begun earlier in the frame ends in this one. A routine
    // that waits again during the pass is not visited twice, so it goes on the next time this
    // phase runs.
    ResumeWhere([](const RoutineTask& t) { return t.wait.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedStep() {
    if (!resuming_ && waiting_[size_t(WaitKind::FixedStep)] == 0) return Collect();
    ResumeWhere([](const RoutineTask& t) { return t.wait.kind == WaitKind::FixedStep; });
}

} // namespace orrivex::engine
