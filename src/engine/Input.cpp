/*
 * Replays queued pointer and key events into the state of one frame, and translates keys to names
 * and back. Feeding only appends to events_; BeginFrame drops the previous frame's edges, applies
 * the queue in order and empties it, so button and key state changes only there. ReleaseAll goes
 * through the same queue, so its releases appear at the next BeginFrame.
 */
#include "engine/Input.h"

#include <array>
#include <cctype>
#include <string>

namespace orrivex::engine {
namespace {

// Indexed by KeyCode value, so the order must match the enum; a name left out at the end would
// compile as an empty string.
const std::array<std::string_view, size_t(KeyCode::Count)>& Names() {
    static const std::array<std::string_view, size_t(KeyCode::Count)> names = {
        "none",      "escape",  "return",  "space",      "backspace",   "tab",       "delete",     "up",
        "down",      "left",    "right",   "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
        "right alt", "f1",      "f2",      "f3",         "f4",          "f5",        "f6",         "f7",
        "f8",        "f9",      "f10",     "f11",        "f12",         "0",         "1",          "2",
        "3",         "4",       "5",       "6",          "7",           "8",         "9",          "keypad0",
        "keypad1",   "keypad2", "keypad3", "keypad4",    "keypad5",     "keypad6",   "keypad7",    "keypad8",
        "keypad9",   "a",       "b",       "c",          "d",           "e",         "f",          "g",
        "h",         "i",       "j",       "k",          "l",           "m",         "n",          "o",
        "p",         "q",       "r",       "s",          "t",           "u",         "v",          "w",
        "x",         "y",       "z"};
    return names;
}

} // namespace

KeyCode KeyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    // "[1]" becomes "keypad" plus "1", the spelling in the table.
    if (lower == "[0]" || lower == "[1]") lower = "keypad" + lower.substr(1, 1);
    if (lower == "enter") lower = "return";
    if (lower == "esc") lower = "escape";
    auto& names = Names();
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == lower) return KeyCode(i);
    return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
    size_t i = size_t(key);
    // A negative value turns into a huge size_t, so this one test catches both ends.
    return i < Names().size() ? Names()[i] : "none";
}

void Input::ReleaseAll() {
    for (int b = 0; b < 3; ++b)
        if (held_[b]) events_.push_back({Event::Up, b, position_, KeyCode::None});
    for (size_t k = 1; k < size_t(KeyCode::Count); ++k)
        if (keysHeld_[k]) events_.push_back({Event::KeyUp, 0, position_, KeyCode(k)});
}

void Input::BeginFrame() {
    for (auto& d : down_) d = false;
    for (auto& u : up_) u = false;
    keysDown_.reset();
    keysUp_.reset();
    for (auto& e : events_) {
        switch (e.kind) {
        case Event::Down:
            position_ = e.position;
            // A second press of a held button moves the pointer but makes no new edge and keeps
            // the first press position.
            if (Valid(e.button) && !held_[e.button]) {
                down_[e.button] = true;
                held_[e.button] = true;
                pressPosition_[e.button] = e.position;
            }
            break;
        case Event::Move: position_ = e.position; break;
        case Event::Up:
            position_ = e.position;
            // down_ is left alone, so a press and release in one queue give down and up both true
            // with held false.
            if (Valid(e.button) && held_[e.button]) {
                up_[e.button] = true;
                held_[e.button] = false;
            }
            break;
        case Event::KeyDown:
            // Tested before keysHeld_ is set: a repeated KeyDown for a held key is no new press.
            if (!keysHeld_[size_t(e.key)]) keysDown_[size_t(e.key)] = true;
            keysHeld_[size_t(e.key)] = true;
            break;
        case Event::KeyUp:
            // A release for a key already up, such as a late one after ReleaseAll, makes no edge.
            if (keysHeld_[size_t(e.key)]) keysUp_[size_t(e.key)] = true;
            keysHeld_[size_t(e.key)] = false;
            break;
        }
    }
    events_.clear();
}

} // namespace orrivex::engine
