/*
 * Keeps a list of listeners per event name and calls them synchronously; the static functions
 * forward to the current Instance. While a raise is running, removed entries are only blanked and
 * no list is compacted, because Raise walks its list by index. The outermost raise cleans up when
 * it ends.
 */
#include "core/util/EventManager.h"

#include "engine/Log.h"

#include <algorithm>

namespace orrivex::core::util {

EventManager::EventManager() { Instance = this; }

EventManager::~EventManager() {
    *alive_ = false;
    if (Instance == this) Instance = nullptr;
}

EventManager* EventManager::Current() {
    if (!Instance) engine::Log::Error("EventManager: the scene needs one active EventManager on one of its objects.");
    return Instance;
}

void EventManager::AddListener(std::string_view eventName, ListenerOwner& owner, Listener listener) {
    if (auto* m = Current()) m->Add(eventName, owner, std::move(listener));
}

void EventManager::RemoveListener(std::string_view eventName, const ListenerOwner& owner) {
    if (Instance) Instance->Remove(eventName, owner);
}

void EventManager::TriggerEvent(std::string_view eventName) {
    if (auto* m = Current()) m->Raise(eventName);
}

void EventManager::Add(std::string_view eventName, ListenerOwner& owner, Listener listener) {
    // Calling an empty std::function would throw in the middle of a raise.
    if (!listener) return;
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end()) it = eventDictionary.emplace(std::string(eventName), EntryList{}).first;
    // Drop entries of owners that died without unsubscribing, so a list does not grow for ever.
    if (raising_ == 0) Compact(it->second);
    it->second.push_back({owner.token_, std::make_shared<Listener>(std::move(listener))});
}

void EventManager::Remove(std::string_view eventName, const ListenerOwner& owner) {
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end()) return;
    for (auto& e : it->second)
        if (e.OwnedBy(owner.token_)) e.call.reset();
    if (raising_ == 0) Compact(it->second);
}

void EventManager::Raise(std::string_view eventName) {
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end()) return;

    // Map nodes never move and entries are only appended while raising, so indexing stays valid even
    // when listeners add or remove; entries added now lie past `count` and wait for the next raise.
    auto alive = alive_;
    EntryList& list = it->second;
    const size_t count = list.size();
    // A depth rather than a flag: a listener may raise another event, and the inner raise must not
    // compact a list the outer one is still walking.
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
        // Tested just before the call, since an earlier listener may have removed this one or
        // destroyed its owner.
        if (!list[i].Live()) continue;
        std::shared_ptr<Listener> call = list[i].call;
        (*call)();
        // The manager is gone here, so neither the list nor raising_ may be touched; the local
        // copy of the flag is still valid.
        if (!*alive) return;
    }
    if (--raising_ == 0) {
        // Covers every name, because listeners may have removed entries from other events' lists.
        for (auto& [name, entries] : eventDictionary) Compact(entries);
    }
}

void EventManager::Compact(EntryList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.Live(); }), list.end());
}

// Stays true once a listener was added under the name, even if none is left; ListenerCount tells
// how many remain.
bool EventManager::HasListenerList(std::string_view eventName) const {
    return eventDictionary.find(eventName) != eventDictionary.end();
}

int EventManager::ListenerCount(std::string_view eventName) const {
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return e.Live(); }));
}

} // namespace orrivex::core::util
