// The preferences store: small integers, floats and texts by key, kept as a JSON file in the data
// folder. Changes are written atomically at Save(); the app loop saves at the end of a frame that
// changed something, and at pause and quit, backing off while the disk refuses the writes.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace orrivex::engine {

class Preferences {
public:
    static inline Preferences* Instance = nullptr;

    // An empty path keeps the store in memory only.
    explicit Preferences(std::filesystem::path file = {});

    // Reads the file. A file that cannot be parsed is moved aside, an error is logged and the store
    // starts empty. A missing file is an empty store.
    void Load();
    // Writes the store. After a failed write (a full disk) the saves back off: until the next attempt
    // is due (1 s after the first failure, doubling up to 60 s) Save returns false at once without a
    // line, so a frame loop that saves every frame logs one error per attempt, not one per frame.
    // `evenIfBackingOff` (quit) tries at once.
    bool Save(bool evenIfBackingOff = false);
    // Failed writes since the last one that worked.
    int FailedWrites() const { return failures_; }
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int failures_ = 0;
    std::chrono::steady_clock::time_point retryAt_{};
};

} // namespace orrivex::engine
