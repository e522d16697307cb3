// The desktop's install attribution. It answers the attribution question after
// "attribution/delaySeconds" with organic, attributed (the data of the settings) or a failure, and
// keeps what it was told in "attribution.json" in the data folder. The key itself is never written
// down: the record only says whether one was given.
#pragma once

#include "platform/AttributionService.h"
#include "platform/DesktopContext.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

namespace orrivex::platform {

class DesktopAttributionService : public AttributionService {
public:
    explicit DesktopAttributionService(const DesktopContext& context);
    ~DesktopAttributionService() override;

    void Initialize(const std::string& key, AttributionCallback onAttribution) override;
    bool IsInitialized() const override { return initialized_; }
    void ReportPurchase(const std::string& sku, double price, const std::string& currency,
                        const std::string& receipt) override;
    void ReportEvent(const std::string& name, const EventValues& values) override;
    std::string AttributionData() const override { return data_; }

    // The key the build's settings hold ("attribution/key"), for the caller that initialises.
    std::string ConfiguredKey() const { return settings_.Text("key"); }

    const RecordFile& File() const { return file_; }

private:
    AttributionResult Decide() const;
    void Keep(const char* list, const Record& entry);

    Dispatcher& dispatcher_;
    ServiceSettings settings_;
    RecordFile file_;
    Record record_;
    std::string data_;
    bool initialized_ = false;
};

} // namespace orrivex::platform
