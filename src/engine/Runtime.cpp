/*
 * Owns the engine's parts, publishes them as the global Instances, and drives them through a fixed
 * frame: clocks, input, pending starts, fixed steps, updates, contacts, end of frame, destruction,
 * then services and drawing. Pause and Quit tell the components first and write the preferences
 * and saves afterwards.
 */
#include "engine/Runtime.h"

#include "engine/HttpClient.h"
#include "engine/Preferences.h"

namespace orrivex::engine {

Runtime::Runtime(RuntimeOptions options)
    : clock(options.clockMode), random(options.seed), effectsRandom(Random::EffectsSeed(options.seed)), scene(time),
      options_(options) {
    Instance = this;
    GameTime::Instance = &time;
    WallClock::Instance = &clock;
    Random::Instance = &random;
    Random::Effects = &effectsRandom;
    Input::Instance = &input;
    Screen::Instance = &screen;
    Scene::Instance = &scene;
    RoutineScheduler::Instance = &scene.routines();
}

Runtime::~Runtime() {
    // Runs while the Instances are still set, because OnDisable and OnDestroy hooks may reach for
    // them.
    scene.Clear();
    if (Instance == this) Instance = nullptr;
    if (GameTime::Instance == &time) GameTime::Instance = nullptr;
    if (WallClock::Instance == &clock) WallClock::Instance = nullptr;
    if (Random::Instance == &random) Random::Instance = nullptr;
    if (Random::Effects == &effectsRandom) Random::Effects = nullptr;
    if (Input::Instance == &input) Input::Instance = nullptr;
    if (Screen::Instance == &screen) Screen::Instance = nullptr;
    if (Scene::Instance == &scene) Scene::Instance = nullptr;
    if (RoutineScheduler::Instance == &scene.routines()) RoutineScheduler::Instance = nullptr;
}

void Runtime::Frame(float dt) {
    time.BeginFrame(dt);
    clock.Advance(time.unscaledDeltaTime);

    input.BeginFrame();
    pointers.Dispatch(scene, input);

    scene.RunPendingStarts();

    // Fixed steps follow scaled time; during them the frame time reads as the fixed step.
    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    if (time.fixedDeltaTime > 0.0f) {
        float frameDelta = time.deltaTime;
        // With a fixed step of 0.02 and a frame of 0.05 this runs twice and carries 0.01 to the
        // next frame; the small tolerance keeps rounding from delaying a step.
        while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && steps < options_.maxFixedStepsPerFrame) {
            fixedAccumulator_ -= time.fixedDeltaTime;
            time.AdvanceFixed();
            time.deltaTime = time.fixedDeltaTime;
            scene.FixedStep();
            ++steps;
        }
        // At the cap the remaining backlog is dropped, so a slow frame does not load the following
        // ones with extra steps.
        if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;
        time.deltaTime = frameDelta;
    }

    scene.Update();
    scene.LateUpdate();
    scene.TriggerContacts();
    scene.EndOfFrame();
    scene.FlushDestroyed();

    if (http) http->Poll();
    if (preferences && preferences->Dirty()) preferences->Save();
    if (draw) draw();
}

// The condition is asked before each frame and once after the last, so with maxFrames 0 it is
// still asked.
bool Runtime::RunUntil(int maxFrames, float dt, const std::function<bool()>& condition) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame(dt);
    }
    return condition();
}

void Runtime::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void Runtime::FlushPreferences() {
    if (preferences && preferences->Dirty()) preferences->Save();
}

void Runtime::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) input.ReleaseAll();
    // Comes before the flush, so that what components store on pause is included.
    scene.SendApplicationPause(paused);
    FlushPreferences();
    if (paused && flushSaves) flushSaves();
}

void Runtime::Focus(bool focused) { scene.SendApplicationFocus(focused); }

void Runtime::Quit() {
    if (quitDelivered_) return;
    // Set before the hooks, so a Quit called from one of them returns at once.
    quitDelivered_ = true;
    scene.SendApplicationQuit();
    scene.FlushDestroyed();
    FlushPreferences();
    if (flushSaves) flushSaves();
}

} // namespace orrivex::engine
