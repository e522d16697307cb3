// The desktop's sandbox store. It sells the game's six consumable crystal packs at prices from the
// settings, answers initialisation and purchases after a delay with the outcome the settings script
// (success with a JSON receipt, each failure reason the store can give, or a purchase naming a product
// the game does not sell), and keeps every purchase in "purchases.json" in the data folder. A purchase
// that was paid but not completed by the game is handed over again at the next initialisation.
#pragma once

#include "platform/DesktopContext.h"
#include "platform/PurchaseService.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

#include <optional>

namespace orrivex::platform {

class DesktopPurchaseService : public PurchaseService {
public:
    static constexpr const char* StoreName = "DesktopSandbox";

    explicit DesktopPurchaseService(const DesktopContext& context);
    ~DesktopPurchaseService() override;

    void Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) override;
    void DetachListener(PurchaseListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    const Product* FindProduct(const std::string& productId) const override;
    std::vector<Product> Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool success)> done) override;

    // The store's catalogue: "stonevale." and the pack names in lower case, in the packs' order.
    static std::vector<std::string> CatalogueIds();
    // "$0.99", or "0,99 €" with the symbol after and a comma, as the settings describe the currency.
    std::string FormatPrice(double price) const;

    const RecordFile& File() const { return file_; }

private:
    void AnswerInitialize(const std::vector<ProductDefinition>& definitions);
    void AnswerPurchase(int attempt, const std::string& productId);
    void Deliver(const Product& purchased);
    void Fail(const Product& product, PurchaseFailureReason reason);
    Product MakeProduct(const std::string& id, ProductType type) const;
    std::string NextTransactionId();
    std::string MakeReceipt(const Product& product, const std::string& time) const;
    Record* FindPurchase(const std::string& transactionId);
    void Save();

    Dispatcher& dispatcher_;
    ServiceSettings settings_;
    RecordFile file_;
    Record record_;
    PurchaseListener* listener_ = nullptr;
    std::vector<Product> products_;
    int purchaseAttempts_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    bool purchaseInFlight_ = false;
};

} // namespace orrivex::platform
