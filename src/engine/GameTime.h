// The game clock: frame time, scaled and unscaled time since start, frame count, time scale and the
// fixed step. The app loop advances it; tests advance it with a fixed frame time.
#pragma once

namespace orrivex::engine {

class GameTime {
public:
    static inline GameTime* Instance = nullptr;

    float deltaTime = 0.0f;           // scaled frame time
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;                // scaled seconds since start
    float unscaledTime = 0.0f;
    double realtimeSinceStartup = 0.0; // wall seconds since start (headless: follows unscaled time)
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    float maximumDeltaTime = 0.3333333f; // a long hitch is not replayed in full

    // Starts a frame of the given real length; returns the scaled delta.
    float BeginFrame(float unscaledDt) {
        float dt = unscaledDt > maximumDeltaTime ? maximumDeltaTime : unscaledDt;
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTime += dt;
        time += deltaTime;
        realtimeSinceStartup += unscaledDt;
        ++frameCount;
        return deltaTime;
    }
};

} // namespace orrivex::engine
