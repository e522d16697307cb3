// A purchase service for tests: a store with the products of `catalogue`, answering initialisation and
// purchases from scripts through the dispatcher, and recording every purchase and its processing result.
#pragma once

#include "platform/Dispatcher.h"
#include "platform/PurchaseService.h"

#include <deque>
#include <optional>

namespace orrivex::platform::test {

// Plays the store's side of a purchase: Initialize stores the listener and queues its answer, and
// InitiatePurchase settles the outcome at the call but reports it to the listener on delivery.
// Both posts share this object as owner and the same answerDelay. Products become visible only
// after a successful initialisation has been delivered. The dispatcher must outlive the fake, and
// the listener must be detached before it is destroyed, since only a bare pointer is kept.
class FakePurchaseService : public PurchaseService {
public:
    struct PurchaseAnswer {
        std::optional<PurchaseFailureReason> failure; // nothing: the purchase succeeds
        std::string deliveredId;                      // non-empty: the store names this product instead
    };

    explicit FakePurchaseService(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    // Queued initialisation and purchase answers use `this`, so they are cancelled before the
    // members go.
    ~FakePurchaseService() override { dispatcher_.Cancel(this); }

    // Scripts.
    std::vector<Product> catalogue;
    std::optional<InitializationFailureReason> initFailure;
    std::deque<PurchaseAnswer> purchaseAnswers; // one per purchase; empty: success
    double answerDelay = 0.0;

    // What the game did.
    std::vector<ProductDefinition> definitions;
    std::vector<std::string> purchasesStarted;
    std::vector<std::pair<std::string, PurchaseProcessingResult>> processed;

    // A product as the store would answer it, for filling `catalogue`.
    static Product MakeProduct(const std::string& id, double price, const std::string& priceText,
                               const std::string& currency = "USD") {
        Product p;
        p.id = p.storeSpecificId = id;
        p.availableToPurchase = true;
        p.localizedPrice = price;
        p.localizedPriceString = priceText;
        p.isoCurrencyCode = currency;
        return p;
    }

    void Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) override {
        definitions = products;
        listener_ = listener;
        dispatcher_.Post(this, answerDelay, [this] {
            // Read at delivery, so the script may be set after Initialize is called. A failure
            // leaves initialized_ unchanged.
            if (initFailure) {
                if (listener_) listener_->OnInitializeFailed(*initFailure);
                return;
            }
            initialized_ = true;
            if (listener_) listener_->OnInitialized();
        });
    }
    void DetachListener(PurchaseListener* listener) override {
        // A listener that has already been replaced cannot detach its successor.
        if (listener_ == listener) listener_ = nullptr;
    }
    bool IsInitialized() const override { return initialized_; }
    const Product* FindProduct(const std::string& id) const override {
        if (!initialized_) return nullptr;
        // The result points into catalogue, so changing that vector can invalidate it.
        for (const auto& p : catalogue)
            if (p.id == id) return &p;
        return nullptr;
    }
    std::vector<Product> Products() const override { return initialized_ ? catalogue : std::vector<Product>{}; }

    void InitiatePurchase(const std::string& productId) override {
        purchasesStarted.push_back(productId);
        PurchaseAnswer answer;
        // One scripted answer is used up per call, even if the checks below then override it with
        // a failure.
        if (!purchaseAnswers.empty()) {
            answer = purchaseAnswers.front();
            purchaseAnswers.pop_front();
        }
        const Product* known = FindProduct(productId);
        // A copy, so later catalogue changes do not affect the queued answer. An unknown id gets a
        // product priced 0, giving the failure something to name.
        Product product = known ? *known : MakeProduct(productId, 0.0, "");
        // Tested first because FindProduct returns null for any id before initialisation, which
        // would otherwise read as ProductUnavailable.
        if (!initialized_) answer.failure = PurchaseFailureReason::PurchasingUnavailable;
        else if (!known) answer.failure = PurchaseFailureReason::ProductUnavailable;
        dispatcher_.Post(this, answerDelay, [this, answer, product]() mutable {
            // Without a listener at delivery, no transaction number is used and nothing is added
            // to processed.
            if (!listener_) return;
            if (answer.failure) return listener_->OnPurchaseFailed(product, *answer.failure);
            if (!answer.deliveredId.empty()) product.id = product.storeSpecificId = answer.deliveredId;
            // Only successes are numbered: the first is fake-1, and a failure before it does not
            // shift that.
            product.transactionId = "fake-" + std::to_string(++transactions_);
            product.receipt = R"({"Store":"Fake","TransactionID":")" + product.transactionId + R"("})";
            // Holds the delivered id: buying a with deliveredId b leaves a in purchasesStarted and
            // b here.
            processed.emplace_back(product.id, listener_->ProcessPurchase(product));
        });
    }
    void ConfirmPendingPurchase(const std::string& transactionId) override { confirmed.push_back(transactionId); }
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override {
        dispatcher_.Post(this, answerDelay, [done = std::move(done)] {
            if (done) done(false);
        });
    }

    std::vector<std::string> confirmed;

private:
    Dispatcher& dispatcher_;
    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    int transactions_ = 0;
};

} // namespace orrivex::platform::test
