/*
 * Fills one store row from a balancing entry and passes its buy button on to the purchase service.
 * UpdateWithData must run before a click means anything, because it sets the product that the
 * click buys.
 */
#include "services/purchases/CurrencyStoreItemController.h"

#include "core/util/NumericalFormatter.h"
#include "engine/Log.h"
#include "screens/base/AtlasRepository.h"

#include <fmt/format.h>

#include <cmath>

namespace orrivex::services {

using core::NumericalFormatter;

using namespace engine;

std::string CurrencyStoreItemController::FallbackPriceText(float price) {
    // fmt ignores the locale unless asked, so the separator is always a point.
    return fmt::format("${:.2f}", std::isfinite(price) ? double(price) : 0.0);
}

void CurrencyStoreItemController::UpdateWithData(const core::data::StoreItemData& entry) {
    data = entry;
    // The picture, the store price and the purchase all follow this number, so productTypeId must
    // match the StoreProduct numbering.
    storeProduct = static_cast<InAppPurchases::StoreProduct>(entry.productTypeId);

    if (engine::ui::Image* visual = Visual.Get()) {
        const screens::AtlasRepository* atlases = screens::AtlasRepository::Instance;
        if (atlases && atlases->ScreenAtlas) {
            // The product's name doubles as its sprite's name in the screen atlas, so renaming one
            // means renaming the other.
            const std::string sprite = InAppPurchases::StoreProductName(storeProduct);
            visual->sprite = atlases->ScreenAtlas->GetSprite(sprite);
        }
    }
    const bool gold = entry.categoryType == core::data::StoreCategoryType::Gold;
    if (GameObject* bg = GoldBg.Get()) bg->SetActive(gold);
    if (GameObject* bg = CrystalBg.Get()) bg->SetActive(!gold);
    if (engine::ui::Label* amount = AmountText.Get()) amount->text = NumericalFormatter::Format(entry.amount);

    std::string price;
    // This comes back empty until the store is initialized, or when it does not know the product;
    // the balancing price then takes over.
    if (const InAppPurchases* iap = InAppPurchases::Instance) price = iap->GetProductPriceWithId(storeProduct);
    if (price.empty()) price = FallbackPriceText(entry.price);
    if (engine::ui::Label* cost = CostText.Get()) cost->text = price;
}

void CurrencyStoreItemController::OnPurchaseItemClicked() {
    if (InAppPurchases* iap = InAppPurchases::Instance) iap->BuyStoreProduct(storeProduct);
    else Log::Warning("CurrencyStoreItemController: no purchases in this scene");
}

} // namespace orrivex::services
