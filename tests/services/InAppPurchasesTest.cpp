/*
 * Drives in-app purchases from the tap on a pack to the crystals, events and purchase records that
 * follow. Most tests run against the fixture's fake store: a test fills its catalogue and queues
 * its answers, then runs frames so that the answers reach the purchase code. One test puts the
 * desktop sandbox store in the fake's place and checks what it writes to disk. The rest check the
 * store screen's prices and tabs before and after the store has answered. Events are emptied with
 * TakeEvents before a step, so each comparison covers that step alone.
 */
#include "ServicesFixture.h"
#include "core/data/StaticData.h"

#include "engine/FileSystem.h"
#include "engine/Settings.h"
#include "platform/DesktopPurchaseService.h"
#include "platform/RecordFile.h"
#include "services/purchases/CurrencyStoreItemController.h"
#include "services/purchases/CurrencyStoreScreenController.h"

#include <functional>

namespace orrivex::services::test {
namespace {

using namespace engine;
using platform::PurchaseFailureReason;
using platform::test::FakePurchaseService;
using StoreProduct = InAppPurchases::StoreProduct;

// Builds the fake store's answer for the six packs, with ids stonevale.crystal1 to
// stonevale.crystal6. The price texts use a decimal comma and a trailing euro sign, so they can't
// be mistaken for the dollar fallback prices on the screen.
std::vector<platform::Product> Catalogue() {
    std::vector<platform::Product> products;
    const char* texts[6] = {"0,99 €", "4,99 €", "9,99 €", "19,99 €", "49,99 €", "99,99 €"};
    for (int k = 0; k < 6; ++k) {
        const std::string id = "stonevale.crystal" + std::to_string(k + 1);
        products.push_back(FakePurchaseService::MakeProduct(id, 0.99 + 5.0 * k, texts[k], "EUR"));
    }
    return products;
}

struct FailureCase {
    std::string name;
    // Runs after the catalogue is filled and before the test's first frame, so it can still edit
    // the products, make the initialisation fail or queue an answer to the purchase.
    std::function<void(FakePurchaseService&)> script;
    bool storeAnswers; // the store finishes its initialisation before the purchase
    StoreProduct product;
    // Compared as a whole list: the order counts, and an extra event fails the case.
    std::vector<std::string> events;
    std::string message;
};

// Lists the ways a purchase can fail: four written out, then two generated groups, one for product
// ids the game does not know and one for the failure reasons the store reports.
std::vector<FailureCase> FailureCases() {
    std::vector<FailureCase> cases{
        {"BuyBeforeTheStoreIsReady",
         [](FakePurchaseService&) {},
         false,
         StoreProduct::Crystal2,
         {"event iapClicked product=crystal2", "event iapFailed reason=uninitialized productId=stonevale.crystal2"},
         "BuyProductID FAIL. Not initialized."},
        {"ProductMissingFromTheCatalogue",
         [](FakePurchaseService& s) { s.catalogue.erase(s.catalogue.begin() + 3); },
         true,
         StoreProduct::Crystal4,
         {"event iapClicked product=crystal4", "event iapFailed reason=nullOrUnavailable productId=stonevale.crystal4"},
         "BuyProductID: FAIL. Not purchasing product"},
        {"ProductNotPurchasable",
         [](FakePurchaseService& s) { s.catalogue[4].availableToPurchase = false; },
         true,
         StoreProduct::Crystal5,
         {"event iapClicked product=crystal5", "event iapFailed reason=nullOrUnavailable productId=stonevale.crystal5"},
         "BuyProductID: FAIL. Not purchasing product"},
        {"InitialisationFails",
         [](FakePurchaseService& s) { s.initFailure = platform::InitializationFailureReason::AppNotKnown; },
         true,
         StoreProduct::Crystal1,
         {"event iapClicked product=crystal1", "event iapFailed reason=uninitialized productId=stonevale.crystal1"},
         "OnInitializeFailed InitializationFailureReason:AppNotKnown"},
    };
    // Three near misses: a known prefix with a number outside 1 to 6, a foreign prefix with a
    // known ending, and a known ending with no prefix at all. The id has to match in full.
    for (const char* unknown : {"stonevale.crystal9", "other.crystal1", "crystal1"}) {
        std::string id = unknown;
        // The names become test names, where a dot is not allowed, so the full id can't be used.
        // The first five letters give "stone" and "other"; the id without a prefix gets NoPrefix.
        cases.push_back(
            {std::string("UnrecognizedProduct_") + (id == "crystal1" ? "NoPrefix" : id.substr(0, 5)),
             [id](FakePurchaseService& s) {
                 // No failure reason makes this a completed purchase, but for a different product
                 // from the one asked for.
                 s.purchaseAnswers.push_back({std::nullopt, id});
             },
             true,
             StoreProduct::Crystal1,
             {"event iapClicked product=crystal1", "event iapFailed reason=unrecognizedProduct product=" + id},
             "ProcessPurchase: FAIL. Unrecognized product: '" + id + "'"});
    }
    // The text of each reason goes into the case name, the event and the log message, so
    // UserCancelled gives StoreReportsUserCancelled and reason=UserCancelled.
    for (PurchaseFailureReason reason :
         {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
          PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::SignatureInvalid,
          PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
          PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown}) {
        const std::string name = platform::ToString(reason);
        cases.push_back(
            {"StoreReports" + name,
             [reason](FakePurchaseService& s) {
                 // With a reason set the answer is a failure; the expected event and message still
                 // name stonevale.crystal3, the pack that was bought.
                 s.purchaseAnswers.push_back({reason, ""});
             },
             true,
             StoreProduct::Crystal3,
             {"event iapClicked product=crystal3", "event iapFailed reason=" + name + " product=stonevale.crystal3"},
             "OnPurchaseFailed: FAIL. Product: 'stonevale.crystal3', PurchaseFailureReason: " + name});
    }
    return cases;
}

class PurchaseFailureTest : public ServicesTest, public ::testing::WithParamInterface<FailureCase> {};

// Runs one failure from start to end: prepare the store, let it initialise or hold it back, buy,
// then check the events, the log and that neither crystals nor a purchase record appeared.
TEST_P(PurchaseFailureTest, IsReportedAndGrantsNothing) {
    const FailureCase& c = GetParam();
    fakes.purchases.catalogue = Catalogue();
    c.script(fakes.purchases);
    // An hour is far beyond the few frames run here, so the store is still uninitialised when the
    // purchase is made.
    if (!c.storeAnswers) fakes.purchases.answerDelay = 3600.0;
    Frame();
    Frame();
    ASSERT_EQ(fakes.purchases.definitions.size(), 6u);
    // Answering is not enough: a store that answers with an initialisation failure also stays
    // uninitialised.
    EXPECT_EQ(purchases->IsInitialized(), c.storeAnswers && !fakes.purchases.initFailure);
    const int before = Crystals();
    // Drops whatever start-up recorded, so the comparison below holds the purchase's events only.
    TakeEvents();

    purchases->BuyStoreProduct(c.product);
    Frame();
    Frame();
    EXPECT_EQ(TakeEvents(), c.events);
    // TakeEvents leaves the log alone, so a message written during initialisation still counts
    // here, as the InitialisationFails case needs.
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Info)) << c.message;
    EXPECT_EQ(Crystals(), before);
    EXPECT_TRUE(purchaseRecords.empty());
    // The loop has nothing to check where no purchase got as far as processing. Where one did,
    // even an unknown product must be answered with Complete.
    for (const auto& [id, result] : fakes.purchases.processed)
        EXPECT_EQ(result, platform::PurchaseProcessingResult::Complete) << id << ": the game keeps nothing pending";
}

INSTANTIATE_TEST_SUITE_P(EachSituation, PurchaseFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ServicesTest, RegistersTheSixPacksAsConsumables) {
    Frame();
    ASSERT_EQ(fakes.purchases.definitions.size(), 6u);
    // The position matters as well as the id: definition 0 is crystal1 and definition 5 is
    // crystal6.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(fakes.purchases.definitions[size_t(k)].id, "stonevale.crystal" + std::to_string(k + 1));
        EXPECT_EQ(fakes.purchases.definitions[size_t(k)].type, platform::ProductType::Consumable);
    }
}

// Every pack through the desktop's sandbox store: its amount, the events in order, the purchase record
// with the store's price, currency and receipt, and the store's own record of a completed purchase.
TEST_F(ServicesTest, EachPackGrantsItsAmountThroughTheSandboxStore) {
    // The delays are short but not zero, so both answers arrive some frames after the request. The
    // waits below, 2 s for 0.5 s and 3 s for 1 s, leave room for them.
    Settings settings(nlohmann::json::parse(R"({"purchases": {"currency": "EUR", "currencySymbol": "€",
        "symbolAfter": true, "decimalSeparator": ",", "initDelaySeconds": 0.5, "purchaseDelaySeconds": 1}})"));
    platform::DesktopPurchaseService sandbox({fakes.dispatcher, &settings, services.folder().Path()});
    // Swapped in before this test runs its first frame, so the purchase code initialises against
    // the sandbox and not the fake.
    platform::PurchaseService::Instance = &sandbox;
    ASSERT_TRUE(RunFor(2.0f, [&] { return purchases->IsInitialized(); }));
    // Shows the settings at work: 19.99 with a decimal comma and the symbol placed after the
    // number.
    EXPECT_EQ(purchases->GetProductPriceWithId(StoreProduct::Crystal4), "19,99 €");
    TakeEvents();

    for (int k = 0; k < 6; ++k) {
        const auto product = static_cast<StoreProduct>(k);
        const std::string id = "stonevale.crystal" + std::to_string(k + 1);
        const int before = Crystals();
        purchases->BuyStoreProduct(product);
        // Waits for the balance to change instead of for a fixed time, then checks the exact
        // amount, for example 120 for the third pack.
        ASSERT_TRUE(RunFor(3.0f, [&] { return Crystals() != before; })) << id;
        EXPECT_EQ(Crystals() - before, PackAmounts[k]) << id;
        // Events and purchase records share one recorder, which is what lets this check that the
        // purchase is recorded after the success event.
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"event iapClicked product=crystal" + std::to_string(k + 1),
                                                          "event iapSuccess product=" + id, "purchase " + id}));
        ASSERT_EQ(purchaseRecords.size(), size_t(k + 1));
        const std::string& record = purchaseRecords.back();
        // Finding the text at position 0 makes this a prefix check. For the fourth pack the record
        // starts with "stonevale.crystal4 19.99 EUR {", where the brace opens the receipt.
        EXPECT_EQ(record.rfind(id + " " + fmt::format("{:.2f}", sandbox.FindProduct(id)->localizedPrice) + " EUR {", 0),
                  0u)
            << record;
        EXPECT_NE(record.find("\"ProductID\":\"" + id + "\""), std::string::npos) << record;
        EXPECT_NE(record.find("\"TransactionID\":\"sandbox-"), std::string::npos) << record;
    }
    const auto text = FileSystem::ReadText(services.folder().Path() / "purchases.json");
    ASSERT_TRUE(text);
    const auto file = platform::Record::parse(*text);
    int completed = 0;
    // Each comparison adds 1 when true, so the sum is the number of completed entries.
    for (const auto& entry : file["purchases"]) completed += entry["state"] == "completed";
    EXPECT_EQ(completed, 6);
    // The sandbox is a local object, so the global pointer goes back to the fixture's fake before
    // it is destroyed.
    platform::PurchaseService::Instance = &fakes.purchases;
}

// Reads the prices a player would see in a panel, in row order. Rows waiting to be destroyed or
// switched off can still be among the children and would add prices that are not shown.
std::vector<std::string> CostTexts(GameObject& container) {
    std::vector<std::string> texts;
    for (Transform* row : container.transform().children()) {
        if (row->gameObject().IsPendingDestroy() || !row->gameObject().activeSelf()) continue;
        texts.push_back(row->gameObject().GetComponent<svc::CurrencyStoreItemController>()->CostText->text);
    }
    return texts;
}

TEST_F(ServicesTest, StoreShowsFallbackPricesUntilTheStoreAnswersAndListsEachPackOnce) {
    fakes.purchases.catalogue = Catalogue();
    fakes.purchases.answerDelay = 3600.0;
    auto& items = gd.staticData.storeItems;
    // These values differ from the fixture's own prices and test the formatting: 2.5 needs a
    // padded zero, 100 needs both decimals, and 0.999 rounds up to $1.00.
    items[0].price = 2.5f;
    items[1].price = 100.0f;
    items[2].price = 0.999f;
    // Moves the sixth pack to the gold tab, so both panels have content: five prices in one and
    // one in the other.
    items[5].categoryType = core::data::StoreCategoryType::Gold;
    auto& store = ScreenOf<svc::CurrencyStoreScreenController>();

    Press(*ui.CurrencyStoreButton);
    WaitOpen(store);
    EXPECT_TRUE(Shown(*store.CrystalPanel));
    EXPECT_FALSE(Shown(*store.GoldPanel));
    EXPECT_EQ(CostTexts(*store.CrystalPanelContainer),
              (std::vector<std::string>{"$2.50", "$100.00", "$1.00", "$19.99", "$49.99"}));
    EXPECT_EQ(CostTexts(*store.GoldPanelContainer), (std::vector<std::string>{"$99.99"}));
    auto& first = *store.CrystalPanelContainer->transform()
                       .children()
                       .front()
                       ->gameObject()
                       .GetComponent<svc::CurrencyStoreItemController>();
    EXPECT_EQ(first.AmountText->text, "10");

    TakeEvents();
    // The store has not answered yet, so the row can be pressed but the purchase ends as
    // uninitialized.
    Press(*first.gameObject().Find("PurchaseButton"));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"event iapClicked product=crystal1",
                                        "event iapFailed reason=uninitialized productId=stonevale.crystal1"}));

    Press(*store.GoldButton);
    EXPECT_TRUE(Shown(*store.GoldPanel));
    EXPECT_FALSE(Shown(*store.CrystalPanel));

    // The store answers; the next opening shows its prices, each pack still once.
    Escape();
    WaitAllClosed();
    // Pumping directly delivers the answer held back by answerDelay without running an hour of
    // frames.
    fakes.Pump(3600.0);
    ASSERT_TRUE(purchases->IsInitialized());
    Press(*ui.CurrencyStoreButton);
    WaitOpen(store);
    EXPECT_EQ(CostTexts(*store.CrystalPanelContainer),
              (std::vector<std::string>{"0,99 €", "4,99 €", "9,99 €", "19,99 €", "49,99 €"}));
    EXPECT_EQ(CostTexts(*store.GoldPanelContainer), (std::vector<std::string>{"99,99 €"}));

    // A lack of crystals elsewhere opens the store on its crystal tab, whatever tab was chosen last.
    Press(*store.GoldButton);
    ASSERT_TRUE(Shown(*store.GoldPanel));
    opener->ShowCurrencyStoreScreenWithCrystalTab();
    WaitOpen(store);
    EXPECT_TRUE(Shown(*store.CrystalPanel));
    EXPECT_FALSE(Shown(*store.GoldPanel));
    EXPECT_TRUE(store.CrystalButton->isOn());
    EXPECT_FALSE(store.GoldButton->isOn());
}

TEST(CurrencyStoreItem, FallbackPriceIsADollarSignAndTwoDecimalsWithAPoint) {
    // 1234.5 shows that thousands get no separator, and 4 and 0 that the two decimals are written
    // even when they are zero.
    const std::pair<float, const char*> cases[] = {
        {0.99f, "$0.99"}, {4.0f, "$4.00"}, {0.0f, "$0.00"}, {1234.5f, "$1234.50"}, {19.99f, "$19.99"}};
    for (const auto& [price, text] : cases) EXPECT_EQ(svc::CurrencyStoreItemController::FallbackPriceText(price), text);
}

} // namespace
} // namespace orrivex::services::test
