// Frames per second of the desktop window at 540 x 960: the full frame (logic, world, interface, copy to
// the window, swap) for a scene of 100 meshes, 200 interface elements and 500 particles, against an
// empty loop that only clears the window and swaps. items_per_second is the frame rate.
// BRACKENLY_BENCH_SCREENSHOT=FILE saves the last frame of the scene, to look at what was measured.
#include "desktop/SdlWindowFrontEnd.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace orrivex::engine {

using desktop::SdlWindowFrontEnd;
namespace {

struct Window {
    Runtime runtime;
    ui::UiSystem ui;
    SdlWindowFrontEnd frontEnd;
    bool open = false;
    std::string error;

    Window() {
        std::string fonts;
        ui.LoadFonts(fonts);
        FrontEndOptions o;
        o.vsync = false; // measure the drawing, not the display
        open = frontEnd.Open(o, runtime, error);
    }
    ~Window() { frontEnd.Close(); }
};

void BuildWorld(Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 12, -16});
    camera.transform().SetRotation(math::LookRotation(Vec3(0, -12, 26)));
    camera.AddComponent<Camera>();
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(math::LookRotation(glm::normalize(Vec3(0.6f, -1.0f, -0.3f))));
    sun.AddComponent<Light>();

    MeshBuilder b;
    b.SetColor(Vec3(0.42f, 0.62f, 0.3f)).Plane({80, 80}, 8, 8);
    auto& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition({0, 0, 10});
    // Ground that only receives shadows, as the game sets its own.
    ground.AddComponent<MeshRenderer>(b.Build(), Material::Lit(Vec4(1.0f))).castShadows = false;

    // Ten kinds of model, ten of each: 99 more meshes, a few of them see-through.
    std::vector<std::shared_ptr<Mesh>> kinds;
    b.SetFlatShading(true);
    for (int k = 0; k < 10; ++k) {
        b.SetColor(Vec3(0.4f + 0.05f * float(k), 0.35f, 0.3f)).At({0, 0.3f, 0}).Box({1.2f, 0.6f, 1.2f});
        b.SetColor(Vec3(0.7f)).At({0, 0.9f, 0}).Cylinder(0.25f, 0.6f + 0.05f * float(k), 8 + k);
        b.At({0, 1.4f, 0}).Sphere(0.35f, 8 + k, 6);
        b.At({0.5f, 1.2f, 0}, {0, 0, 90}).Cone(0.12f, 0.6f, 6);
        kinds.push_back(b.Build());
    }
    auto stone = Material::Lit(Vec4(1.0f));
    auto glass = Material::Transparent(Vec4(0.5f, 0.8f, 1.0f, 0.4f));
    for (int i = 0; i < 99; ++i) {
        auto& o = scene.CreateObject("Model" + std::to_string(i));
        o.transform().SetPosition({-13.5f + float(i % 10) * 3.0f, 0, float(i / 10) * 3.0f});
        o.AddComponent<MeshRenderer>(kinds[size_t(i % 10)], i % 9 == 0 ? glass : stone);
        if (i % 10 == 0) {
            auto& label = scene.CreateObject("Level", &o).AddComponent<TextLabel3D>();
            label.text = std::to_string(i + 1);
            label.offset = {0, 2.2f, 0};
        }
    }

    // Five effects of a hundred long-lived particles each.
    for (int s = 0; s < 5; ++s) {
        ParticleSettings p;
        p.startLifetime = 1e6f;
        p.startSpeed = {0.5f, 2.0f};
        p.startSize = {0.2f, 0.5f};
        p.startColor = Vec4(1.0f, 0.8f, 0.3f, 0.9f);
        p.rateOverTime = 0.0f;
        p.shape = EmitShape::Sphere;
        p.shapeRadius = 2.0f;
        p.drag = 1.0f;
        p.simulationSpace = SimulationSpace::World;
        auto& fx = scene.CreateObject("Sparks" + std::to_string(s));
        fx.transform().SetPosition({-10.0f + 5.0f * float(s), 3.0f, 12.0f});
        fx.AddComponent<ParticleSystem>(p).Emit(100);
    }
}

// 150 images and 50 labels.
void BuildInterface(Scene& scene) {
    auto& canvasObject = ui::RectTransform::Create(scene, "Canvas").gameObject();
    canvasObject.AddComponent<ui::Canvas>().matchWidthOrHeight = 0.5f;
    for (int i = 0; i < 150; ++i) {
        auto& r = ui::RectTransform::Create(scene, "Image" + std::to_string(i), &canvasObject);
        r.Place({0, 1}, {40, 24}, {8.0f + float(i % 10) * 52.0f, -8.0f - float(i / 10) * 30.0f}, {0, 1});
        r.gameObject().AddComponent<ui::Image>().color = ui::Color(0.2f + 0.004f * float(i), 0.3f, 0.5f, 0.85f);
    }
    for (int i = 0; i < 50; ++i) {
        auto& r = ui::RectTransform::Create(scene, "Label" + std::to_string(i), &canvasObject);
        r.Place({0, 0}, {100, 24}, {8.0f + float(i % 5) * 104.0f, 8.0f + float(i / 5) * 26.0f}, {0, 0});
        auto& label = r.gameObject().AddComponent<ui::Label>();
        label.text = "Gold " + std::to_string(1000 * i);
        label.fontSize = 16;
    }
}

void BM_EmptyClearAndSwap(benchmark::State& state) {
    Window w;
    if (!w.open) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    // Each frame finished before the next (as a frame that is shown must be): without the wait the
    // loop only queues clears that the driver folds into one.
    int i = 0;
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.1f, 0.1f * float(++i % 2), 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(w.frontEnd.window());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SceneFrame(benchmark::State& state) {
    Window w;
    if (!w.open) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    // The argument is the shadow map's size; 0 draws without shadows.
    Renderer& renderer = *w.frontEnd.renderer();
    renderer.settings.shadows = state.range(0) > 0;
    if (state.range(0) > 0) renderer.settings.shadowMapSize = int(state.range(0));
    BuildWorld(w.runtime.scene);
    BuildInterface(w.runtime.scene);
    for (int i = 0; i < 3; ++i) { // starts, first uploads and glyphs out of the way
        w.runtime.Frame(1.0f / 60.0f);
        w.frontEnd.Present(w.runtime);
    }
    for (auto _ : state) {
        w.runtime.Frame(1.0f / 60.0f);
        w.frontEnd.Present(w.runtime);
        glFinish(); // the frame on screen before the next begins
    }
    state.SetItemsProcessed(state.iterations());
    const RenderStats& stats = w.frontEnd.renderer()->stats();
    state.counters["meshes"] = stats.objectsDrawn;
    state.counters["particles"] = stats.particles;
    state.counters["draws"] = stats.drawCalls + w.frontEnd.interfaceDrawCalls();
    if (const char* file = std::getenv("BRACKENLY_BENCH_SCREENSHOT")) {
        std::string error;
        if (!w.frontEnd.SaveScreenshot(file, error)) state.SkipWithError(error.c_str());
    }
}

BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SceneFrame)->Arg(2048)->Arg(1024)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
} // namespace orrivex::engine
