// What must always hold of a saved game against its balancing document: the soak run checks it every
// game-second and after every save, and the save tool's "check" and "set" apply the same rules to a
// file. Each broken rule is one line of plain text ("two ballistas on slot 104"); none means the
// saved game is sound.
#pragma once

#include <string>
#include <vector>

namespace orrivex::core::data {
struct SlotData;
struct StaticData;
} // namespace orrivex::core::data

namespace orrivex::core::data::v2 {
struct PersistentData;
}

namespace orrivex::core {

class SaveRules {
public:
    static std::vector<std::string> BrokenRules(const data::v2::PersistentData& save, const data::StaticData& document);

    // The slot a ballista may stand on: one the battlefield builds (the first slots of each row, as
    // many as the last entry of mergeSlotPerLevel / platformSlotPerLevel asks for). Null otherwise.
    static const data::SlotData* BuiltSlot(const data::StaticData& document, int slotId);
    // How many slots of the row the battlefield builds.
    static int BuiltSlotCount(const data::StaticData& document, bool platform);
};

} // namespace orrivex::core
