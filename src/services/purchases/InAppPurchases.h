// Connects the game to the in-app purchase SDK: registers the six consumable crystal packs, answers
// price queries, starts purchases and grants the crystals when the store hands a purchase over. Every
// step is reported to analytics; nothing but the crystal balance is kept by the game, so every purchase
// is answered Complete at once.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "core/rules/CorePorts.h"
#include "engine/Component.h"
#include "platform/PurchaseService.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::services {

using core::AnalyticsEventHook;
using core::AnalyticsParameters;
using core::PurchaseServicePort;

class InAppPurchases : public engine::Component, public PurchaseServicePort, public platform::PurchaseListener {
public:
    static inline InAppPurchases* Instance = nullptr;
    static constexpr const char* StoreProductIdPrefix = "stonevale.";

    enum class StoreProduct : int {
        Crystal1 = 0,
        Crystal2 = 1,
        Crystal3 = 2,
        Crystal4 = 3,
        Crystal5 = 4,
        Crystal6 = 5
    };
    static constexpr std::array AllStoreProducts{StoreProduct::Crystal1, StoreProduct::Crystal2,
                                                 StoreProduct::Crystal3, StoreProduct::Crystal4,
                                                 StoreProduct::Crystal5, StoreProduct::Crystal6};

    struct Hooks {
        AnalyticsEventHook logEvent;
        // The analytics client's purchase record (sku, price in the player's currency, ISO code, receipt).
        std::function<void(const std::string& sku, double price, const std::string& currency,
                           const std::string& receipt)>
            logPurchase;
    };

    InAppPurchases();
    ~InAppPurchases() override;

    Hooks hooks;

    // "Crystal3"; "crystal3"; "stonevale.crystal3".
    static std::string StoreProductName(StoreProduct product);
    static std::string LowerCaseName(StoreProduct product);
    static std::string ProductId(StoreProduct product);
    // The pack a full store identifier names; nothing for any other identifier.
    static std::optional<StoreProduct> StoreProductForId(std::string_view productId);

    void Start() override;
    void OnDestroy() override;

    bool IsInitialized() const override;
    void InitializePurchasing();
    // The price as the store writes it for the player; empty before initialisation or for a product
    // the store does not know.
    std::string GetProductPriceWithId(StoreProduct product) const;
    void BuyStoreProduct(StoreProduct product);
    // Not called by the game; there for platforms that can restore transactions.
    void RestorePurchases();

    // The SDK's listener.
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& purchased) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;

private:
    void BuyProductID(const std::string& productId);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) const;

    // The store controller and the extension provider the SDK hands over once it is ready: on this
    // platform both are the purchase service.
    platform::PurchaseService* storeController_ = nullptr;
    platform::PurchaseService* extensionProvider_ = nullptr;
    // The service this component registered with, to detach from at its end.
    platform::PurchaseService* listeningTo_ = nullptr;
};

} // namespace orrivex::services
