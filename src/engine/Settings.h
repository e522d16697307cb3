// The build's settings: assets/settings.json merged with the file given by --settings. Keys are
// looked up by name with a default, so an older settings file keeps working as keys are added.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace orrivex::engine {

class Settings {
public:
    static inline Settings* Instance = nullptr;

    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // Reads a settings file and merges it over the current values (objects merge, the rest replaces).
    // On failure returns a one-line reason naming the file and changes nothing.
    std::optional<std::string> MergeFile(const std::filesystem::path& file);
    void Merge(const nlohmann::json& overrides);

    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0.0) const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    bool Has(const std::string& key) const;
    // A nested value by "a/b/c" path, or null.
    const nlohmann::json& Get(const std::string& path) const;
    void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

    const nlohmann::json& Values() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
};

} // namespace orrivex::engine
