#include "platform/Dispatcher.h"

#include <cmath>

namespace orrivex::platform {

Dispatcher::~Dispatcher() {
    if (Instance == this) Instance = nullptr;
}

void Dispatcher::Post(const void* owner, double delaySeconds, Callback callback) {
    if (!callback) return;
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    queue_.emplace(std::make_pair(now_ + delaySeconds, nextNumber_++), Entry{owner, std::move(callback)});
}

void Dispatcher::Cancel(const void* owner) {
    std::erase_if(queue_, [owner](const auto& item) { return item.second.owner == owner; });
}

size_t Dispatcher::Pending(const void* owner) const {
    size_t n = 0;
    for (const auto& [key, entry] : queue_)
        if (entry.owner == owner) ++n;
    return n;
}

void Dispatcher::Pump(double nowSeconds) {
    if (pumping_) return; // an answer that pumps again would run its successors out of order
    pumping_ = true;
    if (std::isfinite(nowSeconds)) now_ = nowSeconds;
    const uint64_t postedBefore = nextNumber_;
    // One entry at a time, so that an answer may post new ones or cancel others safely. Entries posted
    // during this pump are due no earlier than now and sort after every older entry due now.
    while (!queue_.empty()) {
        auto first = queue_.begin();
        if (first->first.first > now_ || first->first.second >= postedBefore) break;
        Callback callback = std::move(first->second.callback);
        queue_.erase(first);
        callback();
    }
    pumping_ = false;
}

} // namespace orrivex::platform
