// Frame cost of a headless scene shaped like a busy battlefield: 2,000 objects with a per-frame
// component each, 500 routines waiting on frames and seconds, 200 box colliders of which 20 triggers move.
#include "engine/Physics.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

using namespace orrivex::engine;

namespace {

// Turns at 90 units a second, so a 1/60 s frame adds 1.5. One subtraction is enough to wrap the
// angle as long as a single step stays below 360.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += GameTime::Instance->deltaTime * 90.0f;
        if (angle > 360.0f) angle -= 360.0f;
    }
};

struct Ticker : Component {
    int ticks = 0;
    // Loops forever, so a started routine never finishes by itself. Odd i resumes on the next
    // frame, even i after 0.05 s, about three frames at 60 Hz; all routines of one Ticker share
    // its ticks counter.
    Routine Tick(int i) {
        for (;;) {
            ++ticks;
            if (i % 2) co_await NextFrame();
            else co_await WaitSeconds(0.05f);
        }
    }
};

struct Mover : Component {
    float phase = 0;
    void Update() override {
        phase += GameTime::Instance->deltaTime;
        // Replaces the grid position BuildScene gave the object with a point on a circle of radius
        // 4 around the local origin.
        transform().SetLocalPosition(Vec3(std::sin(phase) * 4.0f, 0, std::cos(phase) * 4.0f));
    }
};

void BuildScene(Runtime& rt, int objects, int routines, int colliders) {
    Ticker* ticker = nullptr;
    for (int i = 0; i < objects; ++i) {
        auto& o = rt.scene.CreateObject("Object" + std::to_string(i));
        // Rows of 40, one unit apart: object 85 lands at x = 5, z = 2.
        o.transform().SetPosition(Vec3(float(i % 40), 0, float(i / 40)));
        o.AddComponent<Spinner>();
        if (i < colliders) {
            auto& box = o.AddComponent<BoxCollider>();
            // The first tenth become moving triggers: 20 of 200, and none when colliders is below
            // 10.
            if (i < colliders / 10) {
                box.isTrigger = true;
                o.AddComponent<Mover>();
            }
        }
        // One Ticker on object 0 hosts every routine, so a nonzero routines needs at least one
        // object.
        if (i == 0) ticker = &o.AddComponent<Ticker>();
    }
    rt.Frame(1.0f / 60.0f);
    for (int i = 0; i < routines; ++i) ticker->StartRoutine(ticker->Tick(i));
}

void BM_Frame(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 2000, 500, 200);
    for (auto _ : state) rt.Frame(1.0f / 60.0f);
    state.counters["objects"] = double(rt.scene.ObjectCount());
    state.counters["routines"] = rt.scene.routines().Count();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_ComponentUpdates(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 2000, 0, 0);
    for (auto _ : state) rt.scene.Update();
    // Must match the object count passed to BuildScene, one Spinner each.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ComponentUpdates)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
    Runtime rt;
    auto& o = rt.scene.CreateObject("Host");
    auto& t = o.AddComponent<Ticker>();
    rt.Frame(1.0f / 60.0f);
    for (int i = 0; i < 500; ++i) t.StartRoutine(t.Tick(1)); // every one resumes every frame
    for (auto _ : state) {
        rt.time.BeginFrame(1.0f / 60.0f);
        rt.scene.routines().ResumeFrameWaits();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

void BM_TriggerContacts(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 200, 0, 200);
    // No frame runs in this loop, so the Movers stay put and each pass checks the same layout.
    for (auto _ : state) rt.scene.TriggerContacts();
}
BENCHMARK(BM_TriggerContacts)->Unit(benchmark::kMicrosecond);

} // namespace
