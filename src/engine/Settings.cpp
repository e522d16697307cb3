#include "engine/Settings.h"

#include "engine/FileSystem.h"

namespace orrivex::engine {

std::optional<std::string> Settings::MergeFile(const std::filesystem::path& file) {
    std::string error;
    auto text = FileSystem::ReadText(file, &error);
    if (!text) return "cannot read settings file " + file.string() + ": " + error;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        return "settings file " + file.string() + " is not valid JSON: " + e.what();
    }
    if (!json.is_object()) return "settings file " + file.string() + " must hold a JSON object";
    Merge(json);
    return std::nullopt;
}

void Settings::Merge(const nlohmann::json& overrides) { values_.merge_patch(overrides); }

const nlohmann::json& Settings::Get(const std::string& path) const {
    static const nlohmann::json null;
    const nlohmann::json* at = &values_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at->is_object()) return null;
        auto it = at->find(part);
        if (it == at->end()) return null;
        at = &*it;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *at;
}

bool Settings::Has(const std::string& key) const { return !Get(key).is_null(); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto& v = Get(key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto& v = Get(key);
    return v.is_number() ? v.get<int>() : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
    auto& v = Get(key);
    return v.is_number() ? v.get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto& v = Get(key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

} // namespace orrivex::engine
