/*
 * Turns the browser's touch, mouse, key, focus and visibility events into calls on the runtime.
 * Attach hands this object to the callbacks as their user data, and they reach the runtime through
 * it, so they have no effect once Detach has cleared it. Positions pass through FromCanvas, which
 * relies on the size last given to SetSurface. Touch and mouse share fingerDown, so the mouse is
 * shut out while a finger holds the pointer. Visibility goes through SetHidden, the one place here
 * that pauses the runtime.
 */
#include "web/WebInput.h"

#include "engine/Input.h"
#include "engine/audio/AudioDevice.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <emscripten/html5.h>

#include <string>

namespace orrivex::web {
using engine::KeyCode;
using engine::Vec2;

namespace {

WebInput& Of(void* user) { return *static_cast<WebInput*>(user); }

// The event also lists fingers that did not change, so those are skipped. The pointer's finger is
// known by its identifier, not by its place in the list: with fingers 0 and 1 down, lifting 1
// sends nothing and lifting 0 sends PointerUp. Finger 1 does not take over then, as only a new
// touchstart claims the pointer.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebInput& in = Of(user);
    engine::Runtime* runtime = in.runtime();
    if (!runtime) return EM_TRUE;
    engine::Input& input = runtime->input;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = in.FromCanvas(double(t.targetX), double(t.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (in.fingerDown) break; // only the first finger is the pointer
            in.fingerDown = true;
            in.finger = t.identifier;
            // A finger does not hover, so this move is the first Input hears of the new place; it
            // comes before the press.
            input.PointerMove(p);
            input.PointerDown(p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (in.fingerDown && t.identifier == in.finger) input.PointerMove(p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (!in.fingerDown || t.identifier != in.finger) break;
            in.fingerDown = false;
            input.PointerUp(p);
            break;
        default: break;
        }
    }
    // Taken: no scrolling, no pinch zoom, no copied mouse events.
    return EM_TRUE;
}

// The browser counts left, middle, right, while Input is given right as 1 and middle as 2. Other
// buttons give -1, and OnMouse leaves those events to the browser.
int ButtonIndex(unsigned short button) {
    switch (button) {
    case 0: return 0; // left
    case 1: return 2; // middle
    case 2: return 1; // right
    default: return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebInput& in = Of(user);
    engine::Runtime* runtime = in.runtime();
    if (!runtime || in.fingerDown) return EM_FALSE;
    engine::Input& input = runtime->input;
    const Vec2 p = in.FromCanvas(double(e->targetX), double(e->targetY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: {
        const int button = ButtonIndex(e->button);
        if (button < 0) return EM_FALSE;
        if (button == 0) in.mouseDown = true;
        input.PointerMove(p);
        input.PointerDown(p, button);
        return EM_TRUE;
    }
    case EMSCRIPTEN_EVENT_MOUSEUP: {
        const int button = ButtonIndex(e->button);
        if (button < 0) return EM_FALSE;
        if (button == 0) in.mouseDown = false;
        input.PointerUp(p, button);
        return EM_TRUE;
    }
    case EMSCRIPTEN_EVENT_MOUSEMOVE: input.PointerMove(p); return EM_TRUE;
    // Mouse events are heard on the canvas only, so a release outside it would not reach OnMouse.
    // mouseDown follows the left button alone, so that is the button let go here.
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        // A drag that leaves the canvas ends where it left, as a finger lifted at the edge would.
        if (in.mouseDown) {
            in.mouseDown = false;
            input.PointerUp(p, 0);
        }
        return EM_FALSE;
    default: return EM_FALSE;
    }
}

// Held keys arrive once, since repeats are dropped. A key the game does not know returns EM_FALSE
// and keeps its browser action. With Ctrl, Alt or Meta held the game still gets the key, but the
// browser acts on it too.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    engine::Runtime* runtime = Of(user).runtime();
    if (!runtime || e->repeat) return EM_FALSE;
    const KeyCode key = WebInput::KeyFromBrowser(e->key);
    if (key == KeyCode::None) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) runtime->input.KeyDown(key);
    else runtime->input.KeyUp(key);
    // Browser shortcuts with modifiers stay the browser's.
    return !(e->ctrlKey || e->altKey || e->metaKey);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Of(user).SetHidden(e->hidden);
    return EM_FALSE;
}

// Serves both blur and focus; the event type tells which.
EM_BOOL OnBlur(int type, const EmscriptenFocusEvent*, void* user) {
    engine::Runtime* runtime = Of(user).runtime();
    if (!runtime) return EM_FALSE;
    // Focus moving elsewhere lets go of a held pointer, as on the desktop; the game only pauses when
    // the page is no longer seen.
    if (type == EMSCRIPTEN_EVENT_BLUR) runtime->input.ReleaseAll();
    runtime->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

} // namespace

WebInput::~WebInput() { Detach(); }

// The callbacks hold a bare pointer to this object, so it must stay at the same address until
// Detach. The selector is kept as a pointer too, not copied.
void WebInput::Attach(engine::Runtime& runtime, const char* canvasSelector) {
    runtime_ = &runtime;
    canvas_ = canvasSelector;
    emscripten_set_touchstart_callback(canvas_, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvas_, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(canvas_, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(canvas_, this, EM_FALSE, OnMouse);
    emscripten_set_mouseleave_callback(canvas_, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    // A page that is already hidden sends no change event, so the state is asked for once. This
    // needs runtime_ set, or SetHidden would return at once.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        SetHidden(true);
}

// The call removes every listener registered through Emscripten's HTML5 API, not just those set in
// Attach. The runtime_ check makes a second call, such as the destructor's, do nothing.
void WebInput::Detach() {
    if (!runtime_) return;
    emscripten_html5_remove_all_event_listeners();
    runtime_ = nullptr;
}

// With a 360 x 640 canvas drawn at 720 x 1280, the point (90, 160) is scaled by 2 and flipped to
// (180, 960). A canvas without width or height uses a scale of 1 instead of dividing by zero.
Vec2 WebInput::FromCanvas(double x, double y) const {
    const double sx = surface_.cssWidth > 0.0 ? double(surface_.drawableWidth) / surface_.cssWidth : 1.0;
    const double sy = surface_.cssHeight > 0.0 ? double(surface_.drawableHeight) / surface_.cssHeight : 1.0;
    return {float(x * sx), float(double(surface_.drawableHeight) - y * sy)};
}

KeyCode WebInput::KeyFromBrowser(std::string_view key) {
    // A phone's back button arrives as one of these where the browser passes it on at all.
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return KeyCode::Escape;
    if (key == " ") return KeyCode::Space;
    std::string name(key.starts_with("Arrow") ? key.substr(5) : key); // "ArrowUp" -> "up"
    if (name == "Control") name = "Ctrl";
    return engine::KeyFromName(name);
}

void WebInput::Back() {
    if (!runtime_) return;
    runtime_->input.KeyDown(KeyCode::Escape);
    runtime_->input.KeyUp(KeyCode::Escape);
}

// Repeated reports of the same state stop here, so each change pauses or resumes once. Before
// Attach the call is dropped and hidden_ stays as it was.
void WebInput::SetHidden(bool hidden) {
    if (hidden == hidden_ || !runtime_) return;
    hidden_ = hidden;
    engine::Log::Info("Page {}", hidden ? "hidden: pausing" : "shown again: resuming");
    if (hidden) {
        // The end of a touch may never arrive from a hidden page. A flag left set would make
        // OnTouch refuse the next finger and OnMouse ignore the mouse.
        fingerDown = false;
        mouseDown = false;
    }
    // The pause saves the game, and the save is copied to the browser's storage at once. The sound
    // stops with the game rather than playing out what was scheduled.
    runtime_->Focus(!hidden);
    runtime_->Pause(hidden);
    if (engine::AudioDevice::Instance) engine::AudioDevice::Instance->SetPaused(hidden);
}

} // namespace orrivex::web
