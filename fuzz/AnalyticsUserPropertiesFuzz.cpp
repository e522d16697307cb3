// The analytics client's user-properties file ("ox_an_us") as the client loads it at start-up.
#include "FuzzSupport.h"
#include "analytics/client/AnalyticsFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orrivex::analytics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orrivex::fuzz::Quiet();
    const orrivex::fuzz::Scratch& scratch = orrivex::fuzz::ScratchDataFolder();

    scratch.Put(AnalyticsFiles::USER_PROPERTIES_FILE, orrivex::fuzz::Text(data, size));
    Settings settings;
    Parameters properties;
    AnalyticsFiles::LoadUserProperties(properties, settings);
    // What was loaded is written back and must load again unchanged.
    AnalyticsFiles::SaveUserProperties(properties);
    Parameters again;
    AnalyticsFiles::LoadUserProperties(again, settings);
    if (again.Size() != properties.Size()) std::abort();
    return 0;
}
