// A hash map that the scene fills from two parallel arrays (keys and values), as content authoring
// tools store it. The game only looks values up by key and walks every pair.
#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>

namespace orrivex::core::util {

template <class K, class V>
class SerializableDictionary {
public:
    SerializableDictionary() = default;
    // Pairs the arrays by position; surplus entries of the longer one are ignored, a repeated key
    // keeps its last value.
    SerializableDictionary(std::span<const K> keys, std::span<const V> values) { Fill(keys, values); }

    void Fill(std::span<const K> keys, std::span<const V> values) {
        const size_t n = keys.size() < values.size() ? keys.size() : values.size();
        for (size_t i = 0; i < n; ++i) map_[keys[i]] = values[i];
    }

    void Set(const K& key, V value) { map_[key] = std::move(value); }
    bool Contains(const K& key) const { return map_.count(key) != 0; }
    // Null for a missing key: the caller decides how to report it.
    const V* Find(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const V& Get(const K& key, const V& fallback) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

    size_t size() const { return map_.size(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    std::unordered_map<K, V> map_;
};

} // namespace orrivex::core::util
