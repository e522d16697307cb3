// The page's input for the runtime, from the browser's own events on the canvas: the first finger
// of a touch (or the mouse) is the primary pointer, in drawable pixels with the origin at the bottom
// left as Input expects; Escape and the browser's back gesture are the back key; the page hidden
// (another tab, the phone's home screen, the tab closing) is a pause, and shown again a resume.
// Every touch the page sees is taken, so the browser neither scrolls nor zooms under a drag.
#pragma once

#include "engine/MathTypes.h"

#include <string_view>

namespace orrivex::engine {
class Runtime;
enum class KeyCode : int;
} // namespace orrivex::engine

namespace orrivex::web {

class WebInput {
public:
    // The canvas in CSS pixels and in drawable pixels.
    struct Surface {
        double cssWidth = 540.0, cssHeight = 960.0;
        int drawableWidth = 540, drawableHeight = 960;
    };

    ~WebInput();
    void Attach(engine::Runtime& runtime, const char* canvasSelector);
    void Detach();
    void SetSurface(const Surface& s) { surface_ = s; }
    const Surface& surface() const { return surface_; }

    // A point on the canvas (CSS pixels from its top left) to drawable pixels, y up.
    engine::Vec2 FromCanvas(double x, double y) const;
    // The browser's key names ("Escape", "a", "Enter", "ArrowUp") to the game's; None for the rest.
    static engine::KeyCode KeyFromBrowser(std::string_view key);

    // The back gesture (the page's history step popped) or a back button of the page.
    void Back();
    // The page is hidden or shown (visibility, page hide).
    void SetHidden(bool hidden);
    bool hidden() const { return hidden_; }

    // For the callbacks.
    engine::Runtime* runtime() const { return runtime_; }
    bool fingerDown = false;
    long finger = -1;
    bool mouseDown = false;

private:
    engine::Runtime* runtime_ = nullptr;
    const char* canvas_ = nullptr;
    Surface surface_;
    bool hidden_ = false;
};

} // namespace orrivex::web
