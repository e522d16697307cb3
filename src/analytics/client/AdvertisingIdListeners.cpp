/*
 * Publishes callbacks as an immutable list: Add and Remove edit a copy under the mutex, then swap
 * it in for Invoke.
 */
#include "analytics/client/AdvertisingIdListeners.h"

#include <algorithm>

namespace orrivex::analytics {

int AdvertisingIdListeners::Add(Listener listener) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    int id = nextId_++;
    next->emplace_back(id, std::move(listener));
    list_ = std::move(next);
    return id;
}

void AdvertisingIdListeners::Remove(int id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    // An unknown id removes nothing.
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    list_ = std::move(next);
}

bool AdvertisingIdListeners::Empty() const {
    std::lock_guard lock(mutex_);
    return list_->empty();
}

void AdvertisingIdListeners::Invoke(const std::optional<std::string>& advertisingId) const {
    std::shared_ptr<const List> current;
    {
        std::lock_guard lock(mutex_);
        current = list_;
    }
    // The mutex is released by now, so a listener can call Add or Remove without deadlock; one
    // removed meanwhile may still be called this round.
    for (const auto& [id, listener] : *current)
        if (listener) listener(advertisingId);
}

} // namespace orrivex::analytics
