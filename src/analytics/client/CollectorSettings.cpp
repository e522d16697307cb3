/*
 * Builds the collector settings from the engine's, trying the nested key before the flat one and
 * stripping the host down to what a URL needs between scheme and path.
 */
#include "analytics/client/CollectorSettings.h"

#include "engine/Settings.h"

namespace orrivex::analytics {
namespace {

std::string Read(const orrivex::engine::Settings& settings, const std::string& member) {
    // An empty nested value counts as missing, so the flat key still gets its turn.
    std::string nested = settings.GetString("analytics/" + member);
    return nested.empty() ? settings.GetString("analytics." + member) : nested;
}

} // namespace

CollectorSettings CollectorSettings::FromBuildSettings(const orrivex::engine::Settings& settings) {
    CollectorSettings c;
    c.host = NormaliseHost(Read(settings, "collectorHost"));
    c.caFile = Read(settings, "caFile");
    // The flat key's value serves as the nested lookup's default; zero or a negative result leaves
    // the field at 0.
    int timeout = settings.GetInt("analytics/timeoutSeconds", settings.GetInt("analytics.timeoutSeconds", 0));
    if (timeout > 0) c.timeoutSeconds = timeout;
    return c;
}

std::string CollectorSettings::NormaliseHost(std::string host) {
    static constexpr std::string_view scheme = "https://";
    if (host.size() >= scheme.size() && host.compare(0, scheme.size(), scheme) == 0) host.erase(0, scheme.size());
    while (!host.empty() && (host.back() == '/' || host.back() == ' ')) host.pop_back();
    while (!host.empty() && host.front() == ' ') host.erase(0, 1);
    return host;
}

} // namespace orrivex::analytics
