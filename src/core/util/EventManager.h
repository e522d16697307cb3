// The bus of named events without data that lets scene objects talk without holding each other.
// Raising an event calls its listeners at once, in the order they were added. Listeners are grouped
// under their owner's ListenerOwner, so one that unsubscribes or whose owner is destroyed during a
// raise is not called afterwards, and a listener added during a raise first hears the next one.
// The same owner may add several listeners to one name; RemoveListener removes all of them.
// It is a component of the scene's data object and registers as Instance when it is created.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::core::util {

class EventManager : public engine::Component {
public:
    using Listener = std::function<void()>;

    static inline EventManager* Instance = nullptr;

    EventManager();
    ~EventManager() override;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Without a manager these two log an error and do nothing.
    static void AddListener(std::string_view eventName, ListenerOwner& owner, Listener listener);
    static void TriggerEvent(std::string_view eventName);
    // Silent without a manager: at scene teardown the bus may already be gone.
    static void RemoveListener(std::string_view eventName, const ListenerOwner& owner);

    bool HasListenerList(std::string_view eventName) const;
    // Listeners that would be called now.
    int ListenerCount(std::string_view eventName) const;

private:
    struct Entry {
        std::weak_ptr<char> owner;
        // Shared so that a listener removing itself mid-call is not destroyed under its own feet.
        std::shared_ptr<Listener> call;
        bool Live() const { return call && !owner.expired(); }
        bool OwnedBy(const std::shared_ptr<char>& token) const {
            return !owner.owner_before(token) && !token.owner_before(owner);
        }
    };
    using EntryList = std::vector<Entry>;

    static EventManager* Current();
    void Add(std::string_view eventName, ListenerOwner& owner, Listener listener);
    void Remove(std::string_view eventName, const ListenerOwner& owner);
    void Raise(std::string_view eventName);
    void Compact(EntryList& list);

    std::map<std::string, EntryList, std::less<>> eventDictionary;
    int raising_ = 0;
    // Lets a raise notice that a listener destroyed the manager itself.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace orrivex::core::util
