// A small map that keeps its keys in the order they were first inserted. Events reach the collector
// with their members in exactly this order, so the analytics client uses it for every map it builds.
// Maps here hold a few dozen entries at most, so a linear search beats hashing.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace orrivex::analytics {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    // Takes anything a V can be made from, and makes the V in place.
    template <class U = V>
    void Set(std::string_view key, U&& value) {
        if (auto* existing = Find(key)) {
            *existing = std::forward<U>(value);
        } else {
            entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<U>(value)));
        }
    }

    V* Find(std::string_view key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    // Find, looking first at the place the key is expected at (a map filled the same way each time).
    V* FindAt(size_t index, std::string_view key) {
        if (index < entries_.size() && entries_[index].first == key) return &entries_[index].second;
        return Find(key);
    }
    // Set, for a key expected at `index`.
    template <class U = V>
    void SetAt(size_t index, std::string_view key, U&& value) {
        if (auto* existing = FindAt(index, key)) *existing = std::forward<U>(value);
        else Set(key, std::forward<U>(value));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    bool Remove(std::string_view key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    size_t Size() const { return entries_.size(); }
    void Reserve(size_t n) { entries_.reserve(n); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

} // namespace orrivex::analytics
