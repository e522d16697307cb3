// The saved game's reader on arbitrary text. What it accepts must write back to a text that reads
// again to the same save: a save that loads once but not twice would be lost at the next start.
#include "FuzzSupport.h"
#include "core/data/PersistentDataFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace orrivex;
using orrivex::core::data::v2::PersistentData;
using orrivex::core::data::v2::PersistentDataFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const PersistentData fresh = PersistentData::NewSave(engine::DateTime(2027, 1, 5, 10, 0, 0));
    std::string error;
    const auto loaded = PersistentDataFile::FromText(fuzz::Text(data, size), "persistentData.json", fresh, error);
    if (!loaded) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string text = PersistentDataFile::ToText(*loaded);
    const auto again = PersistentDataFile::FromText(text, "persistentData.json", fresh, error);
    if (!again || PersistentDataFile::ToText(*again) != text) std::abort();
    return 0;
}
