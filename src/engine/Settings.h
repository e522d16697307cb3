// The build's settings: assets/settings.json merged with the file given by --settings. Keys are
// looked up by name with a default, so an older settings file keeps working as keys are added.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::engine {

class Settings {
public:
    static inline Settings* Instance = nullptr;

    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // Objects may nest this deep in a settings file; a deeper one is refused.
    static constexpr int MaxDepth = 64;

    // Reads a settings file and merges it over the current values (objects merge, the rest replaces).
    // On failure returns a one-line reason naming the file and changes nothing: text that is not
    // JSON, not an object, nested deeper than MaxDepth, or a number outside the double's range.
    std::optional<std::string> MergeFile(const std::filesystem::path& file);
    // The same for the text of a file; `name` names it in the reason.
    std::optional<std::string> MergeText(std::string_view text, const std::string& name);
    void Merge(const nlohmann::json& overrides);

    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    // A number cut to a whole number; the fallback when it is none or outside the int's range.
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
