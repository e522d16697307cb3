// The main-thread mailbox of the device services. An SDK answers some time after it was asked; the
// services post those answers here with a delay in seconds of unscaled game time, and the frame loop
// calls Pump once per frame, which runs every answer that has come due, oldest first. An answer is
// never run from inside the request that posted it: something posted during a Pump waits for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace orrivex::platform {

class Dispatcher {
public:
    static inline Dispatcher* Instance = nullptr;
    using Callback = std::function<void()>;

    Dispatcher() = default;
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // `owner` lets a service withdraw its answers when it goes away (Cancel). A negative or
    // non-finite delay counts as 0.
    void Post(const void* owner, double delaySeconds, Callback callback);
    void Cancel(const void* owner);

    // Runs the answers due at `nowSeconds` (the frame's unscaled game time) in the order they fell due,
    // posting order breaking ties.
    void Pump(double nowSeconds);

    double Now() const { return now_; }
    size_t Pending() const { return queue_.size(); }
    size_t Pending(const void* owner) const;

private:
    struct Entry {
        const void* owner;
        Callback callback;
    };
    // Keyed by (due time, posting number): the map's order is the delivery order.
    std::map<std::pair<double, uint64_t>, Entry> queue_;
    uint64_t nextNumber_ = 0;
    double now_ = 0.0;
    bool pumping_ = false;
};

} // namespace orrivex::platform
