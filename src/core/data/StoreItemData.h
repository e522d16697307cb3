// One crystal pack of the currency store. storeItems[k] sells the purchase product of value k.
#pragma once

namespace orrivex::core::data {

enum class StoreCategoryType : int { Gold = 0, Crystal = 1 };

struct StoreItemData {
    int amount = 0; // crystals granted
    StoreCategoryType categoryType = StoreCategoryType::Gold;
    float price = 0;       // shown as "$" + two decimals when the store gives no price
    int productTypeId = 0; // the store product it sells (0 = Crystal1 ... 5 = Crystal6)

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
