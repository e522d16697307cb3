// The game clock: frame time, scaled and unscaled time since start, frame count, time scale and the
// fixed step. The app loop advances it; tests advance it with a fixed frame time.
#pragma once

namespace orrivex::engine {

class GameTime {
public:
    static inline GameTime* Instance = nullptr;

    float deltaTime = 0.0f; // scaled frame time
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f; // scaled seconds since start
    float unscaledTime = 0.0f;
    double realtimeSinceStartup = 0.0; // wall seconds since start (headless: follows unscaled time)
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    float maximumDeltaTime = 0.3333333f; // a long hitch is not replayed in full
    // The sums behind time, unscaledTime and fixedTime. A float sum of frame times drifts badly after
    // hours (a day in, each 1/60 s frame would add about 6% too little), so the clock adds in double
    // and hands out floats.
    double timeAsDouble = 0.0;
    double unscaledTimeAsDouble = 0.0;
    double fixedTimeAsDouble = 0.0;

    void AdvanceFixed() {
        fixedTimeAsDouble += double(fixedDeltaTime);
        fixedTime = float(fixedTimeAsDouble);
    }

    // Starts a frame of the given real length; returns the scaled delta.
    float BeginFrame(float unscaledDt) {
        float dt = unscaledDt > maximumDeltaTime ? maximumDeltaTime : unscaledDt;
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTimeAsDouble += double(dt);
        timeAsDouble += double(deltaTime);
        unscaledTime = float(unscaledTimeAsDouble);
        time = float(timeAsDouble);
        realtimeSinceStartup += unscaledDt;
        ++frameCount;
        return deltaTime;
    }
};

} // namespace orrivex::engine
