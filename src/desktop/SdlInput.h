// Turns SDL's events into the runtime's input and app calls: the mouse and the first finger as the
// primary pointer (pixels of the drawable, origin at the bottom left, as Input expects), keys by name,
// the system back key as Escape, minimising and focus loss as a pause, closing the window as a quit.
// A phone's touch screen and a desktop mouse go through the same door, so an Android port keeps it.
#pragma once

#include "engine/Input.h"
#include "engine/MathTypes.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string_view>

namespace orrivex::engine {
class Runtime;
}

namespace orrivex::desktop {

using engine::KeyCode;
using engine::Runtime;
using engine::Vec2;

class SdlInput {
public:
    // Window size in SDL's window coordinates and the drawable's size in pixels; they differ on
    // high-DPI screens.
    struct Surface {
        int windowWidth = 540, windowHeight = 960;
        int drawableWidth = 540, drawableHeight = 960;
    };

    enum class Result { Handled, Ignored, Resized, Quit };

    void SetSurface(const Surface& s) { surface_ = s; }
    const Surface& surface() const { return surface_; }

    Result Handle(const SDL_Event& event, Runtime& runtime);

    bool minimised() const { return minimised_; }
    bool focused() const { return focused_; }

    // SDL's key names ("Escape", "Left Shift", "Keypad 1", "AC Back") to the game's key codes.
    static KeyCode KeyFromSdlName(std::string_view sdlName);
    // A point in window coordinates to drawable pixels, y up.
    Vec2 FromWindow(float x, float y) const;
    // A touch point (0..1 of the window, y down) to drawable pixels, y up.
    Vec2 FromTouch(float x, float y) const;

private:
    Result WindowEvent(const SDL_WindowEvent& e, Runtime& runtime);
    void SetPaused(Runtime& runtime);

    Surface surface_;
    bool minimised_ = false;
    bool focused_ = true;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
};

} // namespace orrivex::desktop
