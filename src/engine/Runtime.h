// The running game's engine: the clocks, random source, input, screen and scene, registered as their
// `Instance`s, and the frame in its fixed order. The app (window or headless) calls Frame once per
// frame and forwards pause, focus and quit; tests do the same with a fixed frame time.
#pragma once

#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/PointerDispatcher.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"

#include <functional>

namespace orrivex::engine {

class HttpClient;
class Preferences;

struct RuntimeOptions {
    WallClock::Mode clockMode = WallClock::Mode::GameDriven;
    uint32_t seed = 12345;
    int maxFixedStepsPerFrame = 8;
};

class Runtime {
public:
    static inline Runtime* Instance = nullptr;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    GameTime time;
    WallClock clock;
    Random random;
    Random effectsRandom; // what only shows draws from this one (Random::Effects)
    Input input;
    Screen screen;
    PointerDispatcher pointers;
    Scene scene;

    // Services the frame looks after when they are set: the HTTP client is polled every frame, and the
    // preferences store is written at the end of a frame that changed it and at pause and quit.
    HttpClient* http = nullptr;
    Preferences* preferences = nullptr;
    // Called after the frame's logic, to draw it.
    std::function<void()> draw;
    // Waits until the saves handed to a writer are on disk; called when the game goes to the
    // background and at the end of the quit, after every component has had its say.
    std::function<void()> flushSaves;

    // Runs one frame of `dt` unscaled seconds.
    void Frame(float dt);
    // Runs frames of `dt` until the condition holds or maxFrames have run; returns whether it held.
    bool RunUntil(int maxFrames, float dt, const std::function<bool()>& condition);
    void RunFrames(int frames, float dt);

    void Pause(bool paused);
    void Focus(bool focused);
    // Delivers the quit call once; later calls do nothing.
    void Quit();
    bool Paused() const { return paused_; }
    bool QuitDelivered() const { return quitDelivered_; }

    // Set by the game to ask the app loop to stop (it then calls Quit).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    void FlushPreferences();
    RuntimeOptions options_;
    float fixedAccumulator_ = 0.0f;
    bool paused_ = false;
    bool quitDelivered_ = false;
    bool quitRequested_ = false;
};

} // namespace orrivex::engine
