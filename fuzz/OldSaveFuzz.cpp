// The old binary save's migration on arbitrary bytes: a migrated save or one error, and a migrated
// save must be one the JSON file can hold.
#include "FuzzSupport.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/legacy/OldSaveMigration.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orrivex;
using orrivex::core::data::v2::PersistentData;
using orrivex::core::data::v2::PersistentDataFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const PersistentData fresh = PersistentData::NewSave(engine::DateTime(2027, 1, 5, 10, 0, 0));
    const auto outcome =
        orrivex::core::data::legacy::OldSaveMigration::Migrate(fuzz::Text(data, size), fresh, "gameData.json");
    if (bool(outcome.data) == !outcome.error.empty()) std::abort();
    if (!outcome.data) return 0;
    std::string error;
    const std::string text = PersistentDataFile::ToText(*outcome.data);
    if (!PersistentDataFile::FromText(text, "persistentData.json", fresh, error)) std::abort();
    return 0;
}
