// What draws a frame: the scene under its main camera (sky, lit meshes with the sun's shadow,
// blended objects, floating labels) and then the interface on top. The window back end has a GL ES
// one; headless runs use NullRenderer. Each keeps the registry of live drawables and the settings
// for the sky, ambient light, fog and shadows.
#pragma once

#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"

namespace orrivex::engine {

class Scene;
struct Screen;

struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int shadowCasters = 0;
    int triangles = 0;
    int labels = 0;
    int particles = 0;
};

class Renderer {
public:
    static inline Renderer* Instance = nullptr;
    // Whether anything the scene shows is seen. A run with nothing to show it on (headless) turns this
    // off before the scene is built; effects then skip what only shows (particles' motion, sizes and
    // colours, the drift and fading of floating numbers, shines turning) and keep exactly what the game
    // reads of them (how many particles live and how long, when a floating number goes). On by default,
    // so wherever a renderer draws, and in tests unless a test turns it off.
    static inline bool visualsShown = true;

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings settings;

    virtual void Render(const Scene& scene, const Screen& screen) = 0;

    RenderRegistry& registry() { return registry_; }
    const RenderStats& stats() const { return stats_; }

protected:
    RenderRegistry registry_;
    RenderStats stats_;
};

// Draws nothing; counts what a real renderer would have been given.
class NullRenderer : public Renderer {
public:
    void Render(const Scene& scene, const Screen& screen) override;
};

} // namespace orrivex::engine
