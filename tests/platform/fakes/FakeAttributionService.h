// An attribution service for tests: the attribution answer is scripted and arrives through the
// dispatcher; reported purchases and events are kept in order.
#pragma once

#include "platform/AttributionService.h"
#include "platform/Dispatcher.h"

namespace orrivex::platform::test {

// Stands in for the attribution backend in game tests. Initialize marks the service as initialised
// at once, while its callback is posted and runs on a later Pump, so a test can look at the state
// in between. Purchase and event reports are simply appended, whether or not Initialize was
// called.
class FakeAttributionService : public AttributionService {
public:
    struct PurchaseReport {
        std::string sku;
        double price;
        std::string currency;
        std::string receipt;
    };

    explicit FakeAttributionService(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~FakeAttributionService() override { dispatcher_.Cancel(this); }

    AttributionResult answer{true, R"({"status":"organic"})", ""};
    double answerDelay = 0.0;

    std::optional<std::string> initializedWith;
    std::vector<PurchaseReport> purchases;
    std::vector<std::pair<std::string, EventValues>> events;

    void Initialize(const std::string& key, AttributionCallback onAttribution) override {
        initializedWith = key;
        // The answer is read when the callback runs, so a test may still change it after
        // Initialize. On success the data is stored before the callback, which can then already
        // read it through AttributionData(); a failure leaves the stored data as it was.
        dispatcher_.Post(this, answerDelay, [this, done = std::move(onAttribution)] {
            if (answer.success) data_ = answer.data;
            if (done) done(answer);
        });
    }
    bool IsInitialized() const override { return initializedWith.has_value(); }
    void ReportPurchase(const std::string& sku, double price, const std::string& currency,
                        const std::string& receipt) override {
        purchases.push_back({sku, price, currency, receipt});
    }
    void ReportEvent(const std::string& name, const EventValues& values) override { events.emplace_back(name, values); }
    std::string AttributionData() const override { return data_; }

private:
    Dispatcher& dispatcher_;
    std::string data_;
};

} // namespace orrivex::platform::test
