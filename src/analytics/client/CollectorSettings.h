// Where the events go, from the build settings: `analytics.collectorHost` (a host name with an
// optional ":port"; "https://host/" is taken as the host too) and `analytics.caFile` (a PEM file of
// extra certificate authorities, for a collector with a certificate of its own), and
// `analytics.timeoutSeconds` (how long an upload may wait for its answer). They are read as
// members of an "analytics" object or as flat keys spelled with the dot, so either settings file
// works:  {"analytics": {"collectorHost": "h"}}  or  {"analytics.collectorHost": "h"}.
#pragma once

#include <string>

namespace orrivex::engine {
class Settings;
}

namespace orrivex::analytics {

struct CollectorSettings {
    std::string host;        // empty: no collector, the events stay on the device
    std::string caFile;      // empty: the system's certificate store only
    long timeoutSeconds = 0; // 0: the client's default

    static CollectorSettings FromBuildSettings(const orrivex::engine::Settings& settings);
    // "https://events.example.com/" -> "events.example.com"; a bare host is returned as it is.
    static std::string NormaliseHost(std::string host);
};

} // namespace orrivex::analytics
