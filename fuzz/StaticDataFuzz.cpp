// The balancing document's loader on arbitrary text: it fills the data or names one problem, and
// never leaves half a document behind.
#include "FuzzSupport.h"
#include "core/data/StaticDataLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orrivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    orrivex::core::data::StaticData loaded;
    const auto error = orrivex::core::data::StaticDataLoader::LoadText(fuzz::Text(data, size), "data.json", loaded);
    if (error) {
        if (error->empty() || !loaded.weapons.empty()) std::abort();
    } else if (loaded.weapons.empty()) {
        std::abort();
    }
    return 0;
}
