// One service's object in the build settings (for example "ads": {...}), read when asked so that an
// override merged later is seen. Every reader has a default, so a settings file without the object
// still gives a stand-in that works; a value of the wrong kind is ignored with a warning.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace orrivex::engine {
class Settings;
}

namespace orrivex::platform {

class ServiceSettings {
public:
    ServiceSettings(const engine::Settings* settings, std::string section);

    std::string Text(const std::string& key, const std::string& fallback = {}) const;
    bool Flag(const std::string& key, bool fallback) const;
    int Integer(const std::string& key, int fallback) const;
    double Number(const std::string& key, double fallback) const;
    // A delay: finite and not negative, else the fallback.
    double Seconds(const std::string& key, double fallback) const;
    std::vector<std::string> TextList(const std::string& key) const;

    // An outcome that may be one text, or a list read one entry per attempt (0 first), the last
    // entry repeating: ["noNetwork", "noNetwork", "loaded"] fails twice and then loads.
    std::string Scripted(const std::string& key, int attempt, const std::string& fallback) const;

    const nlohmann::json& Raw(const std::string& key) const;
    const std::string& Section() const { return section_; }

private:
    void WrongKind(const std::string& key, const char* expected) const;
    const engine::Settings* settings_;
    std::string section_;
};

} // namespace orrivex::platform
