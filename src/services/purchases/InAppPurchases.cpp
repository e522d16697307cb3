/*
 * Connects the store's packs to the platform's purchase service, with this object as the service's
 * listener. Start hands over the catalogue, and OnInitialized sets the two service pointers on
 * which prices, purchases and restoring depend. A purchase begins in BuyStoreProduct, but crystals
 * are granted only in ProcessPurchase, whose return value tells the service whether the
 * transaction is finished. Failures on the way are logged and, for purchases, reported to
 * analytics.
 */
#include "services/purchases/InAppPurchases.h"

#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"

#include <cctype>
#include <vector>

namespace orrivex::services {

using core::AnalyticsParameters;
using core::GameDataController;

using namespace engine;
using platform::Product;
using platform::PurchaseFailureReason;
using platform::PurchaseProcessingResult;
using platform::PurchaseService;

InAppPurchases::InAppPurchases() { Instance = this; }

InAppPurchases::~InAppPurchases() {
    if (Instance == this) Instance = nullptr;
}

std::string InAppPurchases::StoreProductName(StoreProduct product) {
    // Enumerators count from 0 and names from 1, so value 2 becomes "Crystal3".
    return "Crystal" + std::to_string(int(product) + 1);
}

std::string InAppPurchases::LowerCaseName(StoreProduct product) {
    std::string name = StoreProductName(product);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string InAppPurchases::ProductId(StoreProduct product) { return StoreProductIdPrefix + LowerCaseName(product); }

// The reverse of ProductId: the prefix is removed and the rest compared with each pack's
// lower-case name, so "crystal3" after the prefix gives the pack with value 2.
std::optional<InAppPurchases::StoreProduct> InAppPurchases::StoreProductForId(std::string_view productId) {
    const std::string_view prefix = StoreProductIdPrefix;
    // Only an identifier of this game's catalogue names a pack: "crystal3" alone or
    // "other.crystal3" does not.
    if (productId.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view rest = productId.substr(prefix.size());
    for (StoreProduct p : AllStoreProducts)
        if (rest == LowerCaseName(p)) return p;
    return std::nullopt;
}

void InAppPurchases::LogEvent(const std::string& name, const AnalyticsParameters& parameters) const {
    if (hooks.logEvent) hooks.logEvent(name, parameters);
}

void InAppPurchases::Start() {
    if (!storeController_) InitializePurchasing();
}

void InAppPurchases::OnDestroy() {
    // The service is detached from only while it is still the current one; a replaced service may
    // be gone, and comparing the pointers does not touch it.
    if (listeningTo_ && listeningTo_ == PurchaseService::Instance) listeningTo_->DetachListener(this);
    listeningTo_ = nullptr;
    storeController_ = extensionProvider_ = nullptr;
}

bool InAppPurchases::IsInitialized() const { return storeController_ && extensionProvider_; }

void InAppPurchases::InitializePurchasing() {
    if (IsInitialized()) return;
    PurchaseService* sdk = PurchaseService::Instance;
    if (!sdk) {
        Log::Warning("InAppPurchases: this platform has no in-app purchases; the store shows its fallback prices");
        return;
    }
    std::vector<platform::ProductDefinition> products;
    products.reserve(std::size(AllStoreProducts));
    // Consumable products can be bought again and again, as packs of currency must be.
    for (StoreProduct p : AllStoreProducts) products.push_back({ProductId(p), platform::ProductType::Consumable});
    // Stored before Initialize, so that OnInitialized finds it even if the service calls back from
    // inside that call.
    listeningTo_ = sdk;
    sdk->Initialize(products, this);
}

void InAppPurchases::OnInitialized() {
    PurchaseService* sdk = listeningTo_ ? listeningTo_ : PurchaseService::Instance;
    storeController_ = sdk;
    extensionProvider_ = sdk;
}

void InAppPurchases::OnInitializeFailed(platform::InitializationFailureReason reason) {
    // The service pointers stay null, so prices remain empty and a purchase attempt ends as
    // "uninitialized".
    Log::Info("OnInitializeFailed InitializationFailureReason:{}", platform::ToString(reason));
}

std::string InAppPurchases::GetProductPriceWithId(StoreProduct product) const {
    if (!IsInitialized()) return {};
    const Product* p = storeController_->FindProduct(ProductId(product));
    // An empty string stands for "no price known", which makes the store row show its fallback
    // text.
    return p ? p->localizedPriceString : std::string();
}

void InAppPurchases::BuyStoreProduct(StoreProduct product) {
    // Logged before any check, so the event counts presses, including those that fail right
    // afterwards.
    LogEvent("iapClicked", {{"product", LowerCaseName(product)}});
    BuyProductID(ProductId(product));
}

void InAppPurchases::BuyProductID(const std::string& productId) {
    std::string reason;
    std::string message;
    if (!IsInitialized()) {
        reason = "uninitialized";
        message = "BuyProductID FAIL. Not initialized.";
    } else {
        const Product* product = storeController_->FindProduct(productId);
        if (product && product->availableToPurchase) {
            Log::Info("Purchasing product asychronously: '{}'", product->id);
            // This only starts the purchase. Nothing is granted here; a completed purchase arrives
            // in ProcessPurchase, and the return skips the failure report below.
            storeController_->InitiatePurchase(product->id);
            return;
        }
        reason = "nullOrUnavailable";
        message = "BuyProductID: FAIL. Not purchasing product";
    }
    LogEvent("iapFailed", {{"reason", reason}, {"productId", productId}});
    Log::Info("{}", message);
}

PurchaseProcessingResult InAppPurchases::ProcessPurchase(const Product& purchased) {
    const std::optional<StoreProduct> pack = StoreProductForId(purchased.id);
    if (!pack) {
        LogEvent("iapFailed", {{"reason", "unrecognizedProduct"}, {"product", purchased.id}});
        Log::Info("ProcessPurchase: FAIL. Unrecognized product: '{}'", purchased.id);
        // Complete closes the transaction without a grant; left pending, an unknown identifier
        // would come back with the same result.
        return PurchaseProcessingResult::Complete;
    }
    GameDataController* gd = GameDataController::Instance;
    // The pack's number is also its index in storeItems: "crystal3" has value 2 and is paid out
    // from the third entry. The entries must therefore stay in the order of the product numbers,
    // or a buyer receives another pack's amount.
    const size_t k = size_t(*pack);
    if (!gd || k >= gd->staticData.storeItems.size()) {
        // Paid for but nothing to grant it from: leave it with the store, which hands it over again at
        // the next start, rather than take the money for nothing.
        Log::Error("ProcessPurchase: no store entry {} to grant {} from; the purchase stays pending", k, purchased.id);
        return PurchaseProcessingResult::Pending;
    }
    // The crystals are added before Complete is returned, so the store is not told the purchase is
    // finished until the grant is made.
    gd->UpdateCrystal(gd->staticData.storeItems[k].amount);
    LogEvent("iapSuccess", {{"product", purchased.id}});
    if (hooks.logPurchase)
        hooks.logPurchase(purchased.id, purchased.localizedPrice, purchased.isoCurrencyCode, purchased.receipt);
    return PurchaseProcessingResult::Complete;
}

void InAppPurchases::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    const char* name = platform::ToString(reason);
    // The reason is the platform's own name for it, under the same "iapFailed" event that
    // BuyProductID and ProcessPurchase use.
    LogEvent("iapFailed", {{"reason", name}, {"product", product.id}});
    Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.storeSpecificId, name);
}

void InAppPurchases::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Only some platforms can restore; elsewhere the request ends with a log line naming the
    // platform.
    if (extensionProvider_->SupportsRestore()) {
        Log::Info("RestorePurchases started ...");
        // The callback captures nothing, so it can run even after this component is destroyed.
        extensionProvider_->RestoreTransactions([](bool result) {
            Log::Info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                      result ? "True" : "False");
        });
        return;
    }
    const AppInfo* app = AppInfo::Instance;
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", app ? app->platform : "unknown");
}

} // namespace orrivex::services
