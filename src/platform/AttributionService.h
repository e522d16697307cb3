// The install-attribution SDK: initialise it with the build's key, report purchases and other events
// to it, and learn where the install came from (the attribution answer comes later; until then the
// data are empty).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::platform {

struct AttributionResult {
    bool success = false;
    std::string data;  // JSON text; empty when nothing is known
    std::string error; // why not, when it failed
};

class AttributionService {
public:
    static inline AttributionService* Instance = nullptr;
    using AttributionCallback = std::function<void(const AttributionResult&)>;
    using EventValues = std::vector<std::pair<std::string, std::string>>;

    virtual ~AttributionService() = default;

    virtual void Initialize(const std::string& key, AttributionCallback onAttribution) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ReportPurchase(const std::string& sku, double price, const std::string& currency,
                                const std::string& receipt) = 0;
    virtual void ReportEvent(const std::string& name, const EventValues& values) = 0;
    // The attribution data as text, empty when none are known (yet).
    virtual std::string AttributionData() const = 0;
};

} // namespace orrivex::platform
