// Input state for one frame: the primary pointer (mouse or first finger) and keys. The app loop or a
// test feeds events; BeginFrame applies them, so "went down this frame" and "went up this frame" hold
// for exactly one frame, even for a tap that starts and ends within one frame.
// Positions are pixels with the origin at the bottom left.
#pragma once

#include "engine/MathTypes.h"

#include <bitset>
#include <string_view>
#include <vector>

namespace orrivex::engine {

enum class KeyCode : int {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

KeyCode KeyFromName(std::string_view name); // "escape", "a", "keypad1", "left shift", ...; None if unknown
std::string_view KeyName(KeyCode key);

class Input {
public:
    static inline Input* Instance = nullptr;

    // Queries (button 0 is the primary pointer).
    bool GetMouseButtonDown(int button = 0) const { return Valid(button) && down_[size_t(button)]; }
    bool GetMouseButton(int button = 0) const { return Valid(button) && held_[size_t(button)]; }
    bool GetMouseButtonUp(int button = 0) const { return Valid(button) && up_[size_t(button)]; }
    Vec2 mousePosition() const { return position_; }
    // Where the button last went down. In the frame that saw the press the pointer may have moved on
    // already (a slow frame gathers a press and the moves after it): the press happened here.
    Vec2 pressPosition(int button = 0) const { return Valid(button) ? pressPosition_[size_t(button)] : position_; }
    bool GetKeyDown(KeyCode k) const { return keysDown_[size_t(k)]; }
    bool GetKey(KeyCode k) const { return keysHeld_[size_t(k)]; }
    bool GetKeyUp(KeyCode k) const { return keysUp_[size_t(k)]; }
    bool anyKeyDown() const { return keysDown_.any() || down_[0]; }
    // The back key (Escape on desktop, the system back button on a phone).
    bool BackPressed() const { return GetKeyDown(KeyCode::Escape); }

    // Feeding.
    void PointerDown(Vec2 position, int button = 0) {
        events_.push_back({Event::Down, button, position, KeyCode::None});
    }
    void PointerMove(Vec2 position) { events_.push_back({Event::Move, 0, position, KeyCode::None}); }
    void PointerUp(Vec2 position, int button = 0) { events_.push_back({Event::Up, button, position, KeyCode::None}); }
    void KeyDown(KeyCode key) { events_.push_back({Event::KeyDown, 0, position_, key}); }
    void KeyUp(KeyCode key) { events_.push_back({Event::KeyUp, 0, position_, key}); }
    // Lets go of everything (focus lost).
    void ReleaseAll();
    // A pointer event has been fed that the next frame will take up: two feeders of one pointer (the
    // built-in players) can keep out of each other's gestures.
    bool PointerEventPending() const {
        for (const Event& e : events_)
            if (e.kind == Event::Down || e.kind == Event::Move || e.kind == Event::Up) return true;
        return false;
    }

    void BeginFrame();

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        int button;
        Vec2 position;
        KeyCode key;
    };
    std::vector<Event> events_;
    Vec2 position_{0.0f};
    Vec2 pressPosition_[3] = {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)};
    bool down_[3] = {}, held_[3] = {}, up_[3] = {};
    std::bitset<size_t(KeyCode::Count)> keysDown_, keysHeld_, keysUp_;
};

} // namespace orrivex::engine
