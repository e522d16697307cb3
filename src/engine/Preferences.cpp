/*
 * Keeps typed key-value settings in memory and stores them as one JSON object. Load replaces the
 * whole map from the file, and the getters and setters then work on the map alone. A change just
 * raises dirty_, so nothing reaches the disk until Save writes the map out. With an empty path the
 * store lives in memory alone.
 */
#include "engine/Preferences.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace orrivex::engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

// Loading is all or nothing: one bad entry discards the values read before it and has the file
// moved aside. A file that does not exist is no error and leaves the store empty and not dirty.
void Preferences::Load() {
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string readError;
    auto text = FileSystem::ReadText(file_, &readError);
    std::string problem;
    if (!text) {
        problem = readError;
    } else {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            problem = "not a JSON object";
        } else {
            // The unsigned test comes first because is_number_integer is true for unsigned values
            // too, and 18446744073709551615 read as int64_t would wrap to -1 and pass the range
            // check.
            for (auto& [key, v] : json.items()) {
                // A number the store's int or float cannot hold is as unreadable as a wrong type:
                // cutting it down would invent a value nobody stored.
                if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) {
                    problem = "key \"" + key + "\" holds an integer out of range";
                } else if (v.is_number_integer() && (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                                     v.get<int64_t>() > std::numeric_limits<int>::max())) {
                    problem = "key \"" + key + "\" holds an integer out of range";
                } else if (v.is_number_integer()) {
                    values_[key] = int(v.get<int64_t>());
                } else if (v.is_number_float() && !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max())) {
                    // A value such as 1e39 fits a double but exceeds the largest float, about
                    // 3.4e38.
                    problem = "key \"" + key + "\" holds a number out of range";
                } else if (v.is_number_float()) {
                    values_[key] = v.get<float>();
                } else if (v.is_string()) {
                    values_[key] = v.get<std::string>();
                } else {
                    problem = "key \"" + key + "\" holds neither a number nor a text";
                }
                if (!problem.empty()) {
                    values_.clear();
                    break;
                }
            }
        }
    }
    if (!problem.empty()) {
        auto moved = FileSystem::MoveAside(file_);
        Log::Error("Preferences file {} is unreadable ({}); moved to {} and starting fresh", file_.string(), problem,
                   moved ? moved->string() : std::string("nowhere"));
        values_.clear();
        // The empty store no longer matches what was on disk, so it counts as unsaved.
        dirty_ = true;
    }
}

// Returns false, with dirty_ left as it was, both when the write fails and when the wait after a
// failure is not over; evenIfBackingOff skips that wait.
bool Preferences::Save(bool evenIfBackingOff) {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (failures_ > 0 && !evenIfBackingOff && now < retryAt_) return false;
    nlohmann::json json = nlohmann::json::object();
    for (auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&](auto&& x) { json[key] = x; }, entry.second);
    }
    auto result = FileSystem::WriteAtomic(file_, json.dump(2));
    if (!result) {
        ++failures_;
        // The wait doubles with each failure in a row: 1, 2, 4, 8, 16, 32 seconds, then 60 from
        // the seventh on, which also keeps the shift small.
        const int seconds = failures_ >= 7 ? 60 : 1 << (failures_ - 1);
        retryAt_ = now + std::chrono::seconds(seconds);
        Log::Error("Could not write preferences {}: {} (next attempt in {} s)", file_.string(), result.error, seconds);
        return false;
    }
    if (failures_ > 0) Log::Info("Preferences written again after {} failed attempts", failures_);
    failures_ = 0;
    dirty_ = false;
    return true;
}

// The getters do not convert: a key holding the int 3 gives GetFloat its default, just as an
// absent key does.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto p = std::get_if<int>(&it->second)) return *p;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto p = std::get_if<float>(&it->second)) return *p;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
    return defaultValue;
}

// Setting replaces the old value whatever its type, and marks the store dirty even when the value
// is the same.
void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
    // Erasing an absent key returns 0 and leaves dirty_ alone.
    if (values_.erase(key)) dirty_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

} // namespace orrivex::engine
