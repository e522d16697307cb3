// One pack of the currency store: its picture, amount and price, and its buy button. The price is the
// store's own text, or "$" and the balancing document's price while the store has given none.
#pragma once

#include "core/data/StoreItemData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/purchases/InAppPurchases.h"

#include <string>

namespace orrivex::services {

class CurrencyStoreItemController : public engine::Component {
public:
    engine::Ref<engine::ui::Label> AmountText;
    engine::Ref<engine::ui::Label> CostText;
    engine::Ref<engine::ui::Image> Visual;
    engine::Ref<engine::GameObject> GoldBg;
    engine::Ref<engine::GameObject> CrystalBg;
    core::data::StoreItemData data;
    InAppPurchases::StoreProduct storeProduct = InAppPurchases::StoreProduct::Crystal1;

    // "$" and the price with two decimals and a point, as shown while the store gives no price.
    static std::string FallbackPriceText(float price);

    void UpdateWithData(const core::data::StoreItemData& entry);
    void OnPurchaseItemClicked();
};

} // namespace orrivex::services
