/*
 * Plays the game's side of a desktop store: the tests initialise it with the catalogue, start
 * purchases, pump the dispatcher and compare the calls a recording listener received. The settings
 * script prices, failures and delays, and are merged before the store they are meant for is built.
 * Answers arrive during Pump and not inside the call that asked for them. Purchases are also kept
 * in purchases.json, which is how a later store over the same folder learns what is still owed.
 */
#include "PlatformTest.h"

#include "platform/DesktopPurchaseService.h"

namespace orrivex::platform::test {
namespace {

// Notes what the store tells the game, and answers purchases as told.
class Listener : public PurchaseListener {
public:
    // One line for each callback in order of arrival, so a single comparison checks the calls,
    // their arguments and their sequence.
    std::vector<std::string> heard;
    std::vector<Product> processed;
    // Returned from ProcessPurchase. Complete closes the purchase; a test sets Pending to leave it
    // owed.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized() override { heard.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        heard.push_back(std::string("initializeFailed ") + ToString(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& purchased) override {
        heard.push_back("process " + purchased.id);
        processed.push_back(purchased);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.id + " " + ToString(reason));
    }
};

std::vector<ProductDefinition> Packs() {
    std::vector<ProductDefinition> packs;
    for (const auto& id : DesktopPurchaseService::CatalogueIds()) packs.push_back({id, ProductType::Consumable});
    return packs;
}

class PurchaseServiceTest : public PlatformTest {
protected:
    // Brings a store to the point where it can sell. One second of pumping covers the
    // initialisation answer and also any owed purchase handed over after it.
    void Start(DesktopPurchaseService& store) {
        store.Initialize(Packs(), &listener);
        EXPECT_FALSE(store.IsInitialized()) << "the store answers later";
        Pump(1.0);
    }
    // The store is given this object's address, so tests reset it by assignment. As a fixture
    // member it outlives the stores, which are locals of the test bodies.
    Listener listener;
};

TEST_F(PurchaseServiceTest, SellsSixPacksPricedInTheConfiguredCurrency) {
    struct Case {
        const char* settings;
        std::vector<std::string> texts;
        const char* currency;
    };
    // The second case also covers configured prices: 5 replaces 4.99 for crystal2 and is shown as
    // "5,00 €", while the negative price for crystal6 is ignored and 99.99 stays.
    const Case cases[] = {
        {R"({})", {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"}, "USD"},
        {R"({"currency": "EUR", "currencySymbol": "€", "symbolAfter": true, "decimalSeparator": ",",
             "prices": {"stonevale.crystal2": 5, "stonevale.crystal6": -3}})",
         {"0,99 €", "5,00 €", "9,99 €", "19,99 €", "49,99 €", "99,99 €"},
         "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        settings = engine::Settings();
        settings.Merge(nlohmann::json{{"purchases", nlohmann::json::parse(c.settings)}});
        // A listener of its own for each case, so the list compared below holds this store's calls
        // alone.
        Listener heard;
        DesktopPurchaseService store(Context());
        store.Initialize(Packs(), &heard);
        Pump(1.0);
        ASSERT_EQ(heard.heard, std::vector<std::string>{"initialized"});
        const std::vector<Product> products = store.Products();
        ASSERT_EQ(products.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            const Product& p = products[k];
            EXPECT_EQ(p.id, DesktopPurchaseService::CatalogueIds()[k]);
            EXPECT_EQ(p.localizedPriceString, c.texts[k]);
            EXPECT_EQ(p.isoCurrencyCode, c.currency);
            EXPECT_TRUE(p.availableToPurchase);
        }
        EXPECT_EQ(store.FindProduct("stonevale.crystal7"), nullptr);
    }
}

TEST_F(PurchaseServiceTest, AnswersEachPurchaseAsTheSettingsScript) {
    std::vector<std::string> outcomes{"success", "unknownProduct"};
    for (const char* name : {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                             "SignatureInvalid", "UserCancelled", "PaymentDeclined", "DuplicateTransaction", "Unknown"})
        outcomes.push_back(name);
    // The outcome list is used up one entry per purchase, from the front, so the loop below can
    // expect entry k for purchase k.
    settings.Merge(nlohmann::json{{"purchases", {{"outcome", outcomes}, {"purchaseDelaySeconds", 1.0}}}});
    DesktopPurchaseService store(Context());
    Start(store);
    for (const std::string& outcome : outcomes) {
        SCOPED_TRACE(outcome);
        // Drops the "initialized" line or the previous purchase's answer, so exactly one line is
        // expected. The processed list is not cleared, which is why the newest product is read
        // with back().
        listener.heard.clear();
        store.InitiatePurchase("stonevale.crystal3");
        Pump(0.5);
        EXPECT_TRUE(listener.heard.empty()) << "not before the delay";
        // Together with the half second above this makes 1.1 seconds, just past the configured
        // delay of 1.0.
        Pump(0.6);
        ASSERT_EQ(listener.heard.size(), 1u);
        if (outcome == "success") {
            EXPECT_EQ(listener.heard[0], "process stonevale.crystal3");
            const Product& p = listener.processed.back();
            const auto receipt = Record::parse(p.receipt);
            EXPECT_EQ(receipt["TransactionID"], p.transactionId);
            EXPECT_EQ(receipt["ProductID"], "stonevale.crystal3");
            EXPECT_EQ(receipt["Currency"], "USD");
            EXPECT_EQ(p.localizedPrice, 9.99);
        } else if (outcome == "unknownProduct") {
            // The store hands over a product the game never asked for. The listener still answers
            // Complete, so the record below shows this purchase as completed too.
            EXPECT_EQ(listener.heard[0], "process stonevale.retiredpack");
        } else {
            EXPECT_EQ(listener.heard[0], "failed stonevale.crystal3 " + outcome);
        }
    }
    const Record file = ReadRecord("purchases.json");
    ASSERT_EQ(file["purchases"].size(), outcomes.size());
    EXPECT_EQ(file["purchases"][0]["state"], "completed");
    EXPECT_EQ(file["purchases"][1]["state"], "completed");
    // Entries stand in order of purchase: after success and unknownProduct at 0 and 1,
    // UserCancelled is the fifth failure name and so has index 6.
    EXPECT_EQ(file["purchases"][6]["state"], "failed");
    EXPECT_EQ(file["purchases"][6]["reason"], "UserCancelled");
}

TEST_F(PurchaseServiceTest, RefusesPurchasesTheStoreCannotStart) {
    settings.Merge(nlohmann::json::parse(R"({"purchases": {"unavailableProducts": ["stonevale.crystal2"]}})"));
    DesktopPurchaseService store(Context());
    store.InitiatePurchase("stonevale.crystal1");
    // Runs anything the early purchase may have posted before Start attaches the listener, so a
    // late answer cannot slip into the list compared below.
    Pump(0.0);
    Start(store);
    store.InitiatePurchase("stonevale.crystal2");
    store.InitiatePurchase("stonevale.nothing");
    store.InitiatePurchase("stonevale.crystal1");
    // The first purchase of crystal1 is still waiting for its answer, so this one is refused. The
    // refusal is heard before the first one's success, because only the success waits for the
    // purchase delay.
    store.InitiatePurchase("stonevale.crystal1");
    Pump(2.0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "initialized",
                                  "failed stonevale.crystal2 ProductUnavailable",
                                  "failed stonevale.nothing ProductUnavailable",
                                  "failed stonevale.crystal1 ExistingPurchasePending",
                                  "process stonevale.crystal1",
                              }))
        << "the purchase before initialisation had no listener to tell";
}

TEST_F(PurchaseServiceTest, InitialisationFailsWithTheConfiguredReason) {
    for (const char* reason : {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"}) {
        settings = engine::Settings();
        // The setting uses the same spelling ToString gives the reason, so one string serves as
        // both input and expected text.
        settings.Merge(nlohmann::json{{"purchases", {{"initOutcome", reason}}}});
        Listener heard;
        DesktopPurchaseService store(Context());
        store.Initialize(Packs(), &heard);
        Pump(1.0);
        EXPECT_EQ(heard.heard, std::vector<std::string>{std::string("initializeFailed ") + reason});
        EXPECT_FALSE(store.IsInitialized());
        // After a failed start there is no catalogue to look in, so even a known id gives null.
        EXPECT_EQ(store.FindProduct("stonevale.crystal1"), nullptr);
    }
}

// A purchase the game did not complete (it crashed, or answered Pending) is owed: the next start hands
// it over again until it is completed.
TEST_F(PurchaseServiceTest, AnUnfinishedPurchaseIsHandedOverAgainAfterARestart) {
    {
        DesktopPurchaseService store(Context());
        Start(store);
        // Pending keeps the purchase open in the record when this store goes away at the end of
        // the block.
        listener.answer = PurchaseProcessingResult::Pending;
        store.InitiatePurchase("stonevale.crystal5");
        Pump(2.0);
        ASSERT_EQ(listener.processed.size(), 1u);
    }
    // Back to the default answer, Complete, so the handover during the next Start settles the
    // purchase.
    listener = Listener();
    {
        DesktopPurchaseService store(Context());
        Start(store);
        // Initialisation must be heard first, so that the game is ready when the owed purchase
        // arrives. It is an assertion because the next line indexes processed.
        ASSERT_EQ(listener.heard, (std::vector<std::string>{"initialized", "process stonevale.crystal5"}));
        EXPECT_FALSE(listener.processed[0].receipt.empty());
    }
    listener = Listener();
    DesktopPurchaseService store(Context());
    Start(store);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"initialized"}) << "completed at the second start";
}

} // namespace
} // namespace orrivex::platform::test
