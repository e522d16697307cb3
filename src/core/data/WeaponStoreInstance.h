// How many ballistas of one type were bought with gold or crystals; each one raises the next price.
#pragma once

namespace orrivex::core::data::v2 {

struct WeaponStoreInstance {
    int boughtCount = 0;
    int typeId = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
