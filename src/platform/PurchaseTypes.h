// The in-app purchase SDK's vocabulary: product definitions handed over at initialisation, the
// products the store answers with (prices, currency, receipt), and the reasons it gives for a failed
// initialisation or purchase, written by their names as the game's analytics records them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orrivex::platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

struct Product {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    std::string localizedTitle;
    std::string localizedPriceString; // as the store formats it for the player, "$0.99"
    double localizedPrice = 0.0;      // in the player's currency
    std::string isoCurrencyCode;      // "USD"
    // Set on the product handed to the purchase-processing callback.
    std::string transactionId;
    std::string receipt; // JSON text

    bool HasReceipt() const { return !receipt.empty(); }
};

const char* ToString(ProductType type);
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
std::optional<InitializationFailureReason> InitializationFailureReasonNamed(std::string_view name);
std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(std::string_view name);

} // namespace orrivex::platform
