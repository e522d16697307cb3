// How many ballistas of one type were bought with gold or crystals; each one raises the next price.
#pragma once

#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data::v2 {

struct WeaponStoreInstance {
    int boughtCount = 0;
    int typeId = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("boughtCount", &WeaponStoreInstance::boughtCount),
            Field("typeId", &WeaponStoreInstance::typeId),
        };
    }
};

} // namespace orrivex::core::data::v2
