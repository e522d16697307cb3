/*
 * Reads one section of the settings by typed keys and falls back when a value is absent or of the
 * wrong kind. Each typed reader takes the JSON value from Raw, tests its kind, and returns either
 * the converted value or the default. Null means not set and stays silent; other mismatches go
 * through WrongKind, which logs a warning at each read. Nothing is cached here, and the settings
 * object is held by plain pointer, so it must outlive this one.
 */
#include "platform/ServiceSettings.h"

#include "engine/Log.h"
#include "engine/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orrivex::platform {

ServiceSettings::ServiceSettings(const engine::Settings* settings, std::string section)
    : settings_(settings), section_(std::move(section)) {}

const nlohmann::json& ServiceSettings::Raw(const std::string& key) const {
    // Raw returns a reference, so the null it gives without settings has to be static; a local one
    // would dangle.
    static const nlohmann::json null;
    return settings_ ? settings_->Get(section_ + "/" + key) : null;
}

void ServiceSettings::WrongKind(const std::string& key, const char* expected) const {
    engine::Log::Warning("Setting {}/{} should be {}; using its default", section_, key, expected);
}

std::string ServiceSettings::Text(const std::string& key, const std::string& fallback) const {
    const auto& v = Raw(key);
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_null()) WrongKind(key, "a text");
    return fallback;
}

bool ServiceSettings::Flag(const std::string& key, bool fallback) const {
    const auto& v = Raw(key);
    if (v.is_boolean()) return v.get<bool>();
    if (!v.is_null()) WrongKind(key, "true or false");
    return fallback;
}

double ServiceSettings::Number(const std::string& key, double fallback) const {
    const auto& v = Raw(key);
    if (v.is_number()) return v.get<double>();
    if (!v.is_null()) WrongKind(key, "a number");
    return fallback;
}

int ServiceSettings::Integer(const std::string& key, int fallback) const {
    const auto& v = Raw(key);
    if (v.is_number_integer()) {
        // Read as 64 bits first so that the range test sees the true number: 3000000000 fails it
        // and gives the fallback instead of being cut to an int.
        auto wide = v.get<int64_t>();
        if (wide >= INT32_MIN && wide <= INT32_MAX) return int(wide);
    }
    if (!v.is_null()) WrongKind(key, "a whole number");
    return fallback;
}

double ServiceSettings::Seconds(const std::string& key, double fallback) const {
    const auto& v = Raw(key);
    if (v.is_number()) {
        double s = v.get<double>();
        if (std::isfinite(s) && s >= 0) return s;
    }
    if (!v.is_null()) WrongKind(key, "a number of seconds, 0 or more");
    return fallback;
}

std::vector<std::string> ServiceSettings::TextList(const std::string& key) const {
    std::vector<std::string> out;
    const auto& v = Raw(key);
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
    } else if (v.is_array()) {
        for (const auto& item : v) {
            // A wrong item is skipped with a warning and the others are kept, so ["a", 5, "b"]
            // gives "a" and "b".
            if (item.is_string()) out.push_back(item.get<std::string>());
            else WrongKind(key, "a list of texts");
        }
    } else if (!v.is_null()) {
        WrongKind(key, "a list of texts");
    }
    return out;
}

std::string ServiceSettings::Scripted(const std::string& key, int attempt, const std::string& fallback) const {
    const auto& v = Raw(key);
    if (v.is_array() && !v.empty()) {
        // With three entries, attempts 0, 1 and 2 read their own entry and attempt 7 is held at
        // index 2. A negative attempt reads the first. The test for an empty list above keeps
        // size() - 1 from wrapping round.
        size_t at = attempt < 0 ? 0 : std::min(size_t(attempt), v.size() - 1);
        if (v[at].is_string()) return v[at].get<std::string>();
        WrongKind(key, "a text or a list of texts");
        return fallback;
    }
    return Text(key, fallback);
}

} // namespace orrivex::platform
