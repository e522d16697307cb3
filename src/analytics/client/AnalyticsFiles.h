// The client's two files in the app's data folder, in the binary object format its earlier releases
// wrote: "ox_an_us" holds the user properties (a dictionary from text to boxed values) and
// "ox_an_el" the pending events (a list of texts). Each save rewrites the whole file atomically, so a
// crash mid-write leaves the previous copy. A missing file is normal on a first start; a damaged
// one is reported and moved aside so that the next save does not bury the evidence.
#pragma once

#include "analytics/client/Settings.h"
#include "analytics/client/Value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::analytics {

class AnalyticsFiles {
public:
    static constexpr const char* USER_PROPERTIES_FILE = "ox_an_us";
    static constexpr const char* EVENT_LOG_FILE = "ox_an_el";

    // On any failure the value passed in stays as it was.
    static void LoadUserProperties(Parameters& properties, const Settings& settings);
    static bool SaveUserProperties(const Parameters& properties);
    static void LoadEventLog(std::vector<std::string>& eventLog, const Settings& settings);
    static bool SaveEventLog(const std::vector<std::string>& eventLog);

    // The data folder followed by "/" and the file name; empty without a data folder.
    static std::filesystem::path PathOf(const char* fileName);
};

} // namespace orrivex::analytics
