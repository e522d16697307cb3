// The root of a tree of interface elements drawn over the world. A top canvas covers the screen and is
// scaled from a reference resolution (the game's is 540 x 960 portrait), matching the width, the
// height or a blend of both. Canvases draw in sortingOrder (ties in creation order), their elements in
// hierarchy order; a canvas nested inside another one with overrideSorting draws as its own layer at
// its own sortingOrder (a drop-down's list above everything, for example).
#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace orrivex::engine {
struct Screen;
}

namespace orrivex::engine::ui {

class RectTransform;

class Canvas : public Component {
public:
    Canvas() : Component(InterfaceRole::Canvas) {}
    // ScaleWithScreenSize blends the width's and the height's scale by matchWidthOrHeight; Expand takes
    // the smaller of the two, so the whole reference resolution fits on any window shape.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{540.0f, 960.0f};
    // 0 follows the width, 1 the height; between them the scales blend geometrically.
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;

    // Canvas units to pixels for a screen size.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    // The registered screen, or the portrait default when there is none (headless tests).
    static const Screen& CurrentScreen();

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The scale of the root canvas for the current screen.
    float scaleFactor();
    // Its own order when it is a root or overrides sorting, otherwise that of the canvas above.
    int effectiveSortingOrder();
    // A top canvas sizes and places its object to cover the screen: its size in canvas units is the
    // screen size divided by the scale, and its world positions are screen pixels.
    void ApplyScreen(const Screen& screen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The active and enabled canvases of every scene, in creation order. The interface is walked
    // several times a frame; a search of every component of the scene each time cost more than the
    // rest of the frame.
    static std::vector<Canvas*> Enabled(const Scene& scene);
    // Sets the scene's enabled top canvases to the screen (each on its own, so in any order) without
    // making a list: the hit tests do this at every ask.
    static void ApplyScreenToRoots(const Scene& scene, const Screen& screen);

private:
    static inline uint64_t nextSerial_ = 0;
    static inline std::vector<Canvas*> enabled_;
    uint64_t serial_ = nextSerial_++;

    float ScaleForScreen(const Screen& screen) const;
};

} // namespace orrivex::engine::ui
