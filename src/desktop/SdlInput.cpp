/*
 * Handle sorts SDL events into pointer, key and window ones, passes them on to the runtime and
 * tells the caller when to quit or measure the window again. Pointer positions go through
 * FromWindow or FromTouch, which rely on the surface last given to SetSurface. Window and app
 * events keep minimised_ and focused_ up to date, and SetPaused derives the pause from both. One
 * finger is followed at a time, from its press to its release.
 */
#include "desktop/SdlInput.h"

#include "engine/Runtime.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include <cctype>
#include <string>

namespace orrivex::desktop {

using engine::Input;
using engine::KeyCode;
using engine::KeyFromName;
using engine::Runtime;
using engine::Vec2;
namespace {

int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Handle ignores the event for other buttons.
    default: return -1;
    }
}

} // namespace

KeyCode SdlInput::KeyFromSdlName(std::string_view sdlName) {
    std::string name;
    for (char c : sdlName) name += char(std::tolower(static_cast<unsigned char>(c)));
    // A phone's back button is the game's back key, as Escape is on the desktop.
    if (name == "ac back") return KeyCode::Escape;
    // Drops the space at index 6, so "Keypad 1" is looked up as "keypad1".
    if (name.rfind("keypad ", 0) == 0) name.erase(6, 1);
    return KeyFromName(name);
}

// Scales to pixels before flipping y: with a 540 x 960 window on a 1080 x 1920 drawable, (100,
// 200) becomes (200, 1520). A window size of zero scales by 1 instead of dividing by it.
Vec2 SdlInput::FromWindow(float x, float y) const {
    const float sx = surface_.windowWidth > 0 ? float(surface_.drawableWidth) / float(surface_.windowWidth) : 1.0f;
    const float sy = surface_.windowHeight > 0 ? float(surface_.drawableHeight) / float(surface_.windowHeight) : 1.0f;
    return {x * sx, float(surface_.drawableHeight) - y * sy};
}

// Touches are already fractions of the window, so the drawable's size is enough: (0.25, 0.25) on
// 1080 x 1920 gives (270, 1440).
Vec2 SdlInput::FromTouch(float x, float y) const {
    return {x * float(surface_.drawableWidth), (1.0f - y) * float(surface_.drawableHeight)};
}

// Either reason alone keeps the game paused, so a window restored without focus does not resume
// yet.
void SdlInput::SetPaused(Runtime& runtime) { runtime.Pause(minimised_ || !focused_); }

SdlInput::Result SdlInput::WindowEvent(const SDL_WindowEvent& e, Runtime& runtime) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: return Result::Quit;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: return Result::Resized;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        SetPaused(runtime);
        return Result::Handled;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // The size may have changed either way; only a return from being minimised touches the
        // pause.
        if (!minimised_) return Result::Resized;
        minimised_ = false;
        SetPaused(runtime);
        return Result::Resized;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Repeated events stop here, so the runtime hears of each focus change once.
        if (!focused_) return Result::Handled;
        focused_ = false;
        runtime.Focus(false);
        SetPaused(runtime);
        return Result::Handled;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (focused_) return Result::Handled;
        focused_ = true;
        // Reverses the order used on loss: the pause is updated first, then the runtime is told of
        // the focus.
        SetPaused(runtime);
        runtime.Focus(true);
        return Result::Handled;
    default: return Result::Ignored;
    }
}

SdlInput::Result SdlInput::Handle(const SDL_Event& event, Runtime& runtime) {
    Input& input = runtime.input;
    switch (event.type) {
    case SDL_QUIT: return Result::Quit;
    case SDL_WINDOWEVENT: return WindowEvent(event.window, runtime);
    case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        SetPaused(runtime);
        return Result::Handled;
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        SetPaused(runtime);
        return Result::Handled;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Fingers arrive as touch events too; SDL's mouse copies of them would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID) return Result::Ignored;
        const int button = ButtonIndex(event.button.button);
        if (button < 0) return Result::Ignored;
        const Vec2 p = FromWindow(float(event.button.x), float(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(p, button);
        else input.PointerUp(p, button);
        return Result::Handled;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return Result::Ignored;
        input.PointerMove(FromWindow(float(event.motion.x), float(event.motion.y)));
        return Result::Handled;

    case SDL_FINGERDOWN:
        // While it is down, further fingers are ignored; once it lifts, one still resting on the
        // screen does not take over, as only a new press can.
        if (fingerDown_) return Result::Ignored; // only the first finger is the pointer
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        input.PointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
        return Result::Handled;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return Result::Ignored;
        input.PointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
        return Result::Handled;
    case SDL_FINGERUP:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return Result::Ignored;
        fingerDown_ = false;
        input.PointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
        return Result::Handled;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key thus reaches the input as one press, without the system's key repeats.
        if (event.key.repeat) return Result::Ignored;
        const KeyCode key = KeyFromSdlName(SDL_GetKeyName(event.key.keysym.sym));
        // Keys the game has no code for are left to the caller as ignored.
        if (key == KeyCode::None) return Result::Ignored;
        if (event.type == SDL_KEYDOWN) input.KeyDown(key);
        else input.KeyUp(key);
        return Result::Handled;
    }
    default: return Result::Ignored;
    }
}

} // namespace orrivex::desktop
