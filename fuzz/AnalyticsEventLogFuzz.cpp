// The analytics client's pending-event file ("ox_an_el") as the client loads it at start-up.
#include "FuzzSupport.h"
#include "analytics/client/AnalyticsFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace orrivex::analytics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orrivex::fuzz::Quiet();
    // This call also points AppInfo::Instance at the scratch folder, where the loaders look for
    // their file, so it has to come before the first load.
    const orrivex::fuzz::Scratch& scratch = orrivex::fuzz::ScratchDataFolder();

    scratch.Put(AnalyticsFiles::EVENT_LOG_FILE, orrivex::fuzz::Text(data, size));
    Settings settings;
    std::vector<std::string> events;
    AnalyticsFiles::LoadEventLog(events, settings);
    AnalyticsFiles::SaveEventLog(events);
    std::vector<std::string> again;
    AnalyticsFiles::LoadEventLog(again, settings);
    // Damaged input may load as few or no events; what did load must come back equal and in the
    // same order.
    if (again != events) std::abort();
    return 0;
}
