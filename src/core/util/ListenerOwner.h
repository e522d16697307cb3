// The identity under which an object's event listeners are registered. Whoever listens keeps one as a
// member: when it is destroyed (or released) every listener registered under it stops being called,
// even in the middle of an event that is being raised, and even if the listener was never removed.
// The bus holds only a weak reference, so either side may go first.
#pragma once

#include <memory>

namespace orrivex::core::util {

class ListenerOwner {
public:
    ListenerOwner() : token_(std::make_shared<char>(0)) {}
    ListenerOwner(const ListenerOwner&) = delete;
    ListenerOwner& operator=(const ListenerOwner&) = delete;

    // Silences every listener registered so far; later registrations work again.
    void Release() { token_ = std::make_shared<char>(0); }

private:
    friend class EventManager;
    std::shared_ptr<char> token_;
};

} // namespace orrivex::core::util
