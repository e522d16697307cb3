/*
 * Turns the purchase enums into names and turns failure names back into enum values. Each failure
 * enum has one constexpr table of value and text, and both directions scan it, so a name that
 * ToString gives for a listed reason reads back as that same reason. ProductType goes one way
 * only, through a switch.
 */
#include "platform/PurchaseTypes.h"

#include <array>
#include <utility>

namespace orrivex::platform {
namespace {

constexpr std::array InitReasons{
    std::pair{InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    std::pair{InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    std::pair{InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};

constexpr std::array PurchaseReasons{
    std::pair{PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    std::pair{PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    std::pair{PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    std::pair{PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    std::pair{PurchaseFailureReason::UserCancelled, "UserCancelled"},
    std::pair{PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    std::pair{PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    std::pair{PurchaseFailureReason::Unknown, "Unknown"},
};

// The fallback is the answer for a value that no row holds, such as an integer cast to the enum.
// Texts come from string literals, so callers never free them.
template <class Table, class E>
const char* NameIn(const Table& table, E value, const char* fallback) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return fallback;
}

// The match is exact, case included: "UserCancelled" is found, while "userCancelled" or an empty
// name gives nullopt. E comes first because callers must name it; Table is deduced.
template <class E, class Table>
std::optional<E> ValueIn(const Table& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

} // namespace

const char* ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    return "Consumable";
}

const char* ToString(InitializationFailureReason reason) {
    return NameIn(InitReasons, reason, "PurchasingUnavailable");
}

const char* ToString(PurchaseFailureReason reason) { return NameIn(PurchaseReasons, reason, "Unknown"); }

std::optional<InitializationFailureReason> InitializationFailureReasonNamed(std::string_view name) {
    return ValueIn<InitializationFailureReason>(InitReasons, name);
}

std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(std::string_view name) {
    return ValueIn<PurchaseFailureReason>(PurchaseReasons, name);
}

} // namespace orrivex::platform
