// Timed routines: C++20 coroutines owned by a component. A routine runs at once until its first wait,
// then resumes on the main thread in the frame phase its wait names:
//   co_await WaitSeconds(0.5f)        game time (scaled); WaitSecondsRealtime for unscaled time
//   co_await WaitFrames(2), NextFrame() after the per-frame calls of a later frame
//   co_await WaitUntil(pred) / WaitWhile(pred)   checked once per frame after the per-frame calls
//   co_await EndOfFrame()             after the trigger contacts of this frame
//   co_await NextFixedStep()          after the next fixed step
//   co_await OtherRoutine()           runs a nested routine to its end
// The scheduler owns every frame; stopping a routine, deactivating its owner's object or destroying
// the owner destroys the frames at a safe point.
#pragma once

#include "engine/Coroutine.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orrivex::engine {

class Component;
class GameTime;
class RoutineScheduler;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return bool(handle_); }

    // Awaiting a routine runs it as a child of the current one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Refers to a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Seconds, SecondsRealtime, Frames, Until, While, EndOfFrame, FixedStep, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double target = 0.0; // seconds on the chosen clock
    int frames = 0;      // frame number to resume at or after
    std::function<bool()> predicate;
};

// The awaiters have constructors so that both WaitSeconds(1.0f) and WaitSeconds{1.0f} compile with
// every supported compiler (parenthesised aggregate initialisation is not universal yet).
struct WaitSeconds {
    float seconds;
    WaitSeconds(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitSecondsRealtime {
    float seconds;
    WaitSecondsRealtime(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitFrames {
    int frames;
    WaitFrames(int frames_) : frames(frames_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames{1}; }
struct WaitUntil {
    mutable std::function<bool()> predicate; // handed to the scheduler as the routine waits
    WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    mutable std::function<bool()> predicate; // handed to the scheduler as the routine waits
    WaitWhile(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
struct FixedStepAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
inline FixedStepAwaiter NextFixedStep() { return {}; }

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;      // the top-level frame; destroying it destroys nested ones
    std::coroutine_handle<> innermost; // the frame that waits
    WaitState wait;
    int waitSetFrame = 0;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    static inline RoutineScheduler* Instance = nullptr;

    explicit RoutineScheduler(GameTime& time);
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;
    int CountFor(const Component* owner) const;

    // Frame phases, called by the scene in its frame order.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    // Frees the frames of stopped routines; called at safe points.
    void Collect();

    // Used by the awaiters of the routine being resumed.
    RoutineTask* Current() const { return current_; }
    void SetWait(WaitState wait);
    // The current routine waits for the nested one it awaits.
    void SetChildWait();
    const GameTime& Time() const { return time_; }

private:
    void Run(RoutineTask& task, std::coroutine_handle<> h);
    template <class Ready>
    void ResumeWhere(const Ready& ready);
    void Destroy(RoutineTask& task);
    // Every change of a task's wait kind and stop goes through these, so the counts below hold.
    void SetKind(RoutineTask& task, WaitKind kind);
    void MarkStopped(RoutineTask& task);

    GameTime& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineTask* current_ = nullptr;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
    // The outermost resume's list of the routines to visit, kept between frames so it does not allocate.
    std::vector<uint64_t> visit_;
    // How many tasks wait in each way, and how many are stopped but not yet collected.
    std::array<size_t, size_t(WaitKind::Child) + 1> waiting_{};
    size_t stopped_ = 0;
};

} // namespace orrivex::engine
