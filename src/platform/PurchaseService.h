// The in-app purchase SDK as the game uses it: initialise with the product definitions and a listener,
// look products up, start purchases and, where the platform has it, restore earlier transactions. Every
// answer reaches the listener later, on the main thread. A purchase stays with the store until the
// listener answers Complete; one left Pending (or never answered) is handed over again at the next
// initialisation.
#pragma once

#include "platform/PurchaseTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace orrivex::platform {

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    static inline PurchaseService* Instance = nullptr;

    virtual ~PurchaseService() = default;

    // The listener must stay alive until DetachListener (or the service's end).
    virtual void Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) = 0;
    virtual void DetachListener(PurchaseListener* listener) = 0;
    virtual bool IsInitialized() const = 0;

    // Null before initialisation and for a product the store does not know.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    virtual std::vector<Product> Products() const = 0;

    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Tells the store that a purchase the listener left Pending is now granted.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;

    virtual bool SupportsRestore() const = 0;
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

} // namespace orrivex::platform
