/*
 * Runs a sandbox store whose catalogue, prices and outcomes come from built-in defaults and
 * settings. Initialize and InitiatePurchase post their work, and the matching Answer method later
 * decides the outcome, updates the record, saves it and calls the listener. A purchase is recorded
 * as "paid" before it is delivered, and becomes "completed" or "pending" by the listener's reply;
 * ConfirmPendingPurchase completes it later. Paid and pending entries stay in the record and are
 * handed over again after the next successful initialisation.
 */
#include "platform/DesktopPurchaseService.h"

#include "engine/Log.h"
#include "platform/Dispatcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace orrivex::platform {
using engine::Log;

namespace {

constexpr const char* ProductIdPrefix = "stonevale.";
constexpr std::array PackNames{"crystal1", "crystal2", "crystal3", "crystal4", "crystal5", "crystal6"};
// Matched to PackNames by position, so both arrays must keep the same order and length: crystal3
// is third and costs 9.99.
constexpr std::array DefaultPrices{0.99, 4.99, 9.99, 19.99, 49.99, 99.99};
constexpr size_t PurchasesKept = 200;

// True for purchases still owed: these are kept by Save, delivered again after initialisation and
// open to confirmation. "failed" and "completed" are both finished.
bool Unfinished(const Record& entry) {
    std::string state = entry.value("state", "");
    return state == "paid" || state == "pending";
}

// One purchase of the record as this store wrote it; nothing when a person's edit broke it.
std::optional<Record> CleanPurchase(const Record& entry) {
    if (!entry.is_object()) return std::nullopt;
    try {
        // The product and state are required, and a wrong type throws. Only the keys named here
        // are copied, so anything else in the entry is dropped.
        Record clean{{"productId", entry.at("productId").get<std::string>()},
                     {"time", entry.value("time", "")},
                     {"state", entry.at("state").get<std::string>()}};
        for (const char* key : {"transactionId", "reason", "currency", "receipt"})
            if (entry.contains(key)) clean[key] = entry.at(key).get<std::string>();
        if (entry.contains("price")) clean["price"] = entry.at("price").get<double>();
        return clean;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

std::vector<std::string> DesktopPurchaseService::CatalogueIds() {
    std::vector<std::string> ids;
    ids.reserve(std::size(PackNames));
    for (const char* pack : PackNames) ids.push_back(std::string(ProductIdPrefix) + pack);
    return ids;
}

DesktopPurchaseService::DesktopPurchaseService(const DesktopContext& context)
    : dispatcher_(context.dispatcher), settings_(context.settings, "purchases"),
      file_(context.dataFolder, "purchases.json") {
    // The defaults are set before loading, so later code can rely on the transaction number and
    // the purchase list being there even when the file has neither.
    record_ =
        Record{{"store", StoreName}, {"initialized", false}, {"nextTransaction", 1}, {"purchases", Record::array()}};
    file_.Load([this](const Record& stored) {
        if (auto it = stored.find("nextTransaction"); it != stored.end() && it->is_number_integer())
            record_["nextTransaction"] = std::clamp(it->get<int64_t>(), int64_t(1), int64_t(INT32_MAX));
        auto it = stored.find("purchases");
        if (it == stored.end() || !it->is_array()) return;
        for (const auto& entry : *it) {
            if (auto clean = CleanPurchase(entry)) record_["purchases"].push_back(std::move(*clean));
            else Log::Warning("{}: skipped a purchase entry that is not as the store writes it", file_.Path().string());
        }
    });
}

// The posted answers capture this object and must not run after it has gone.
DesktopPurchaseService::~DesktopPurchaseService() { dispatcher_.Cancel(this); }

void DesktopPurchaseService::Save() {
    // Entries are appended, so the walk from the front drops the oldest finished ones first. With
    // 202 entries of which the first is paid and the next two are completed, the paid one stays
    // and the two go, leaving 200. Should too few be finished, the list stays above the limit.
    auto& purchases = record_["purchases"];
    // Finished purchases are history and may go; unfinished ones are owed to the player.
    for (auto it = purchases.begin(); purchases.size() > PurchasesKept && it != purchases.end();) {
        if (Unfinished(*it)) ++it;
        else it = purchases.erase(it);
    }
    file_.Save(record_);
}

// Swaps the decimal point and then places the symbol. With separator ",", symbol "EUR" and
// symbolAfter set, 4.99 becomes "4,99 EUR"; by default it is "$4.99".
std::string DesktopPurchaseService::FormatPrice(double price) const {
    std::string number = fmt::format("{:.2f}", price);
    std::string separator = settings_.Text("decimalSeparator", ".");
    if (auto dot = number.find('.'); dot != std::string::npos) number.replace(dot, 1, separator);
    std::string symbol = settings_.Text("currencySymbol", "$");
    return settings_.Flag("symbolAfter", false) ? number + " " + symbol : symbol + number;
}

Product DesktopPurchaseService::MakeProduct(const std::string& id, ProductType type) const {
    Product p;
    p.id = id;
    p.storeSpecificId = id;
    p.type = type;
    p.availableToPurchase = !Contains(settings_.TextList("unavailableProducts"), id);
    auto ids = CatalogueIds();
    // An id outside the catalogue gets an index one past the end, and so a default price of 0 and
    // its own id as title. For stonevale.crystal4 the index is 3, giving 19.99 and "Crystal pack
    // 4".
    size_t index = size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
    double price = index < DefaultPrices.size() ? DefaultPrices[index] : 0.0;
    // An absent setting is null and keeps the default silently; a negative, infinite or
    // non-numeric one keeps it with a warning.
    const auto& configured = settings_.Raw("prices/" + id);
    if (configured.is_number() && std::isfinite(configured.get<double>()) && configured.get<double>() >= 0)
        price = configured.get<double>();
    else if (!configured.is_null())
        Log::Warning("Setting purchases/prices/{} should be a price of 0 or more; using {:.2f}", id, price);
    p.localizedPrice = price;
    p.localizedPriceString = FormatPrice(price);
    p.isoCurrencyCode = settings_.Text("currency", "USD");
    p.localizedTitle = index < PackNames.size() ? std::string("Crystal pack ") + char('1' + index) : id;
    return p;
}

void DesktopPurchaseService::Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) {
    // The listener is replaced even when the call is then ignored, so the pending answer goes to
    // the newest one. After a failed initialisation both flags are false and a new attempt is
    // accepted.
    listener_ = listener;
    if (initialized_ || initializing_) {
        Log::Warning("The store is already {}; the second initialisation is ignored",
                     initialized_ ? "initialised" : "initialising");
        return;
    }
    initializing_ = true;
    dispatcher_.Post(this, settings_.Seconds("initDelaySeconds", 0.5),
                     [this, products] { AnswerInitialize(products); });
}

void DesktopPurchaseService::DetachListener(PurchaseListener* listener) {
    // Only the current listener can detach itself; a late call from an earlier one leaves its
    // successor in place.
    if (listener_ == listener) listener_ = nullptr;
}

void DesktopPurchaseService::AnswerInitialize(const std::vector<ProductDefinition>& definitions) {
    initializing_ = false;
    std::string outcome = settings_.Text("initOutcome", "success");
    std::optional<InitializationFailureReason> failure;
    if (outcome != "success") {
        failure = InitializationFailureReasonNamed(outcome);
        if (!failure) {
            Log::Warning("Setting purchases/initOutcome '{}' is not success or a failure reason; failing with "
                         "PurchasingUnavailable",
                         outcome);
            failure = InitializationFailureReason::PurchasingUnavailable;
        }
    }
    if (!failure) {
        auto catalogue = CatalogueIds();
        auto missing = settings_.TextList("missingProducts");
        products_.clear();
        // A product is offered only if the caller defined it, the catalogue has it and the
        // settings do not list it as missing. When none is left, initialisation fails with
        // NoProductsAvailable.
        for (const auto& d : definitions)
            if (Contains(catalogue, d.id) && !Contains(missing, d.id)) products_.push_back(MakeProduct(d.id, d.type));
        if (products_.empty()) failure = InitializationFailureReason::NoProductsAvailable;
    }
    record_["lastInitialization"] = Record{{"time", RecordFile::Timestamp()},
                                           {"result", failure ? ToString(*failure) : "success"},
                                           {"products", products_.size()}};
    if (failure) {
        products_.clear();
        record_["initialized"] = false;
        Save();
        if (listener_) listener_->OnInitializeFailed(*failure);
        return;
    }
    initialized_ = true;
    record_["initialized"] = true;
    // The record and the flag are settled before the listener is called, so it may start a
    // purchase from inside OnInitialized.
    Save();
    if (listener_) listener_->OnInitialized();

    // Purchases paid in an earlier run (or left pending) are owed: hand them over again.
    std::vector<Product> owed;
    // The owed products are gathered first and delivered afterwards, because the listener and Save
    // can change the purchase list while it would still be walked.
    for (const auto& entry : record_["purchases"]) {
        if (!Unfinished(entry)) continue;
        // The entry does not store the product type, so Consumable is used. The recorded price and
        // currency override today's settings, so the player sees what was paid.
        Product p = MakeProduct(entry.value("productId", ""), ProductType::Consumable);
        p.localizedPrice = entry.value("price", p.localizedPrice);
        p.isoCurrencyCode = entry.value("currency", p.isoCurrencyCode);
        p.localizedPriceString = FormatPrice(p.localizedPrice);
        p.transactionId = entry.value("transactionId", "");
        p.receipt = entry.value("receipt", "");
        owed.push_back(std::move(p));
    }
    for (auto& p : owed) Deliver(p);
}

// The pointer leads into products_ and holds only until that list is rebuilt; code that posts work
// copies the product or looks it up again by id.
const Product* DesktopPurchaseService::FindProduct(const std::string& productId) const {
    for (const auto& p : products_)
        if (p.id == productId) return &p;
    return nullptr;
}

void DesktopPurchaseService::InitiatePurchase(const std::string& productId) {
    std::optional<PurchaseFailureReason> refusal;
    const Product* product = FindProduct(productId);
    // The order decides which reason is reported: an uninitialised store comes before an unknown
    // or unavailable product, and that before a purchase still running.
    if (!initialized_) refusal = PurchaseFailureReason::PurchasingUnavailable;
    else if (!product || !product->availableToPurchase) refusal = PurchaseFailureReason::ProductUnavailable;
    else if (purchaseInFlight_) refusal = PurchaseFailureReason::ExistingPurchasePending;
    if (refusal) {
        Product named = product ? *product : Product{};
        // An unknown product is reported with the id that was asked for, so the listener can tell
        // which request failed.
        if (!product) named.id = named.storeSpecificId = productId;
        // Posted even without a delay, so the listener is not called from inside InitiatePurchase.
        dispatcher_.Post(this, 0.0, [this, named, reason = *refusal] { Fail(named, reason); });
        return;
    }
    purchaseInFlight_ = true;
    // Only accepted purchases take a number, so a refused one does not use up a step of the
    // scripted outcomes.
    int attempt = purchaseAttempts_++;
    Log::Info("Sandbox store: purchase of {} started", productId);
    dispatcher_.Post(this, settings_.Seconds("purchaseDelaySeconds", 1.0),
                     [this, attempt, productId] { AnswerPurchase(attempt, productId); });
}

void DesktopPurchaseService::AnswerPurchase(int attempt, const std::string& productId) {
    // Cleared before any listener call, so the listener may begin the next purchase from its
    // callback.
    purchaseInFlight_ = false;
    const Product* product = FindProduct(productId);
    if (!product) return; // the catalogue does not change while initialised; nothing was charged
    std::string outcome = settings_.Scripted("outcome", attempt, "success");
    Product purchased = *product;
    if (outcome == "unknownProduct") {
        // The purchase succeeds under an id other than the one requested, while the price and
        // currency stay those of the requested product.
        purchased.id = purchased.storeSpecificId = settings_.Text("unknownProductId", "stonevale.retiredpack");
        purchased.localizedTitle.clear();
    } else if (outcome != "success") {
        auto reason = PurchaseFailureReasonNamed(outcome);
        if (!reason)
            Log::Warning("Setting purchases/outcome '{}' is not success, unknownProduct or a failure reason; "
                         "failing with Unknown",
                         outcome);
        return Fail(*product, reason.value_or(PurchaseFailureReason::Unknown));
    }
    std::string time = RecordFile::Timestamp();
    // The id must be set before the receipt is made, because the receipt contains it. Failed
    // outcomes have returned by now and use no transaction number.
    purchased.transactionId = NextTransactionId();
    purchased.receipt = MakeReceipt(purchased, time);
    record_["purchases"].push_back(Record{{"transactionId", purchased.transactionId},
                                          {"productId", purchased.id},
                                          {"time", time},
                                          {"state", "paid"},
                                          {"price", purchased.localizedPrice},
                                          {"currency", purchased.isoCurrencyCode},
                                          {"receipt", purchased.receipt}});
    // Saved as paid before delivery, so a purchase whose listener never replies is still owed in
    // the next run.
    Save();
    Deliver(purchased);
}

void DesktopPurchaseService::Deliver(const Product& purchased) {
    if (!listener_) return; // stays paid; the next initialisation hands it over
    PurchaseProcessingResult result = listener_->ProcessPurchase(purchased);
    // Looked up only after the listener returns, since it may have changed the list. If it
    // confirmed the purchase meanwhile, the entry is already completed and a Pending reply does
    // not reopen it.
    if (auto* entry = FindPurchase(purchased.transactionId); entry && Unfinished(*entry)) {
        (*entry)["state"] = result == PurchaseProcessingResult::Complete ? "completed" : "pending";
        Save();
    }
}

void DesktopPurchaseService::Fail(const Product& product, PurchaseFailureReason reason) {
    // A failure has no transaction id, so FindPurchase cannot match it, and it counts as finished
    // when Save trims the list.
    record_["purchases"].push_back(Record{{"productId", product.id},
                                          {"time", RecordFile::Timestamp()},
                                          {"state", "failed"},
                                          {"reason", ToString(reason)}});
    Save();
    if (listener_) listener_->OnPurchaseFailed(product, reason);
}

void DesktopPurchaseService::ConfirmPendingPurchase(const std::string& transactionId) {
    auto* entry = FindPurchase(transactionId);
    // A second confirmation of the same purchase ends here, as do unknown and empty ids.
    if (!entry || !Unfinished(*entry)) {
        Log::Warning("Sandbox store: no unfinished purchase {} to confirm", transactionId);
        return;
    }
    (*entry)["state"] = "completed";
    Save();
}

Record* DesktopPurchaseService::FindPurchase(const std::string& transactionId) {
    // Failed entries read as having an empty id, so an empty search would match one of them. The
    // returned pointer holds only until the list is next changed.
    if (transactionId.empty()) return nullptr;
    for (auto& entry : record_["purchases"])
        if (entry.value("transactionId", "") == transactionId) return &entry;
    return nullptr;
}

// Numbers are padded to six digits: 1 gives "sandbox-000001" and leaves 2 in the record. The
// raised number is stored by the caller's next Save, together with the purchase.
std::string DesktopPurchaseService::NextTransactionId() {
    int64_t n = record_["nextTransaction"].get<int64_t>();
    record_["nextTransaction"] = n + 1;
    return fmt::format("sandbox-{:06d}", n);
}

std::string DesktopPurchaseService::MakeReceipt(const Product& product, const std::string& time) const {
    Record receipt{
        {"Store", StoreName},   {"TransactionID", product.transactionId}, {"ProductID", product.id},
        {"PurchaseTime", time}, {"Price", product.localizedPrice},        {"Currency", product.isoCurrencyCode},
        {"Payload", "sandbox"}};
    // Written compactly on one line; text that is not valid UTF-8 gets replacement characters
    // instead of making the dump throw.
    return receipt.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DesktopPurchaseService::RestoreTransactions(std::function<void(bool success)> done) {
    Log::Info("Sandbox store: restoring transactions is not supported on this platform");
    // The refusal is posted like other answers, so the callback runs after this call has returned.
    dispatcher_.Post(this, 0.0, [done = std::move(done)] {
        if (done) done(false);
    });
}

} // namespace orrivex::platform
