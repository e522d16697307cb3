/*
 * Simulates install attribution: initialisation settles an answer from the settings and delivers
 * it later through the dispatcher, while purchases and events are only written down. record_ holds
 * the state, the answer and both lists, and is handed to the file as they change. data_ is filled
 * when a successful answer arrives, not when it is decided.
 */
#include "platform/DesktopAttributionService.h"

#include "engine/Log.h"
#include "platform/Dispatcher.h"

namespace orrivex::platform {
using engine::Log;

namespace {
// Applies to the purchases and the events separately.
constexpr size_t EntriesKept = 100;
}

DesktopAttributionService::DesktopAttributionService(const DesktopContext& context)
    : dispatcher_(context.dispatcher), settings_(context.settings, "attribution"),
      file_(context.dataFolder, "attribution.json") {
    record_ = Record{{"initialized", false},
                     {"keyConfigured", false},
                     {"attribution", nullptr},
                     {"purchases", Record::array()},
                     {"events", Record::array()}};
}

// The delayed answer captures this, so it is cancelled if still waiting.
DesktopAttributionService::~DesktopAttributionService() { dispatcher_.Cancel(this); }

// Outcome "failed" gives an error and no data; an unknown outcome counts as organic after a
// warning.
AttributionResult DesktopAttributionService::Decide() const {
    AttributionResult r;
    std::string outcome = settings_.Text("outcome", "organic");
    if (outcome == "failed") {
        r.error = settings_.Text("failMessage", "Attribution data are not available");
        return r;
    }
    r.success = true;
    if (outcome == "attributed") {
        const auto& data = settings_.Raw("data");
        // The data may be given as JSON text or, more readably, as a JSON object.
        r.data = data.is_string()   ? data.get<std::string>()
                 : data.is_object() ? data.dump()
                                    : std::string(R"({"status":"attributed","source":"desktop"})");
    } else {
        if (outcome != "organic")
            Log::Warning("Setting attribution/outcome '{}' is not organic, attributed or failed; answering organic",
                         outcome);
        r.data = R"({"status":"organic"})";
    }
    return r;
}

// An empty key is answered with an error after the same delay and leaves initialized_ false, so a
// later call with a key still goes through. With a key, initialized_ is set at once, before the
// answer arrives.
void DesktopAttributionService::Initialize(const std::string& key, AttributionCallback onAttribution) {
    if (initialized_) {
        Log::Warning("Install attribution is already initialised; the second initialisation is ignored");
        return;
    }
    record_["keyConfigured"] = !key.empty();
    record_["initializedAt"] = RecordFile::Timestamp();
    AttributionResult result;
    if (key.empty()) {
        Log::Warning("Install attribution has no key (setting attribution/key); it stays off");
        result.error = "No attribution key";
    } else {
        initialized_ = true;
        record_["initialized"] = true;
        result = Decide();
    }
    file_.SaveSoon(record_);
    dispatcher_.Post(this, settings_.Seconds("delaySeconds", 2.0), [this, result, done = std::move(onAttribution)] {
        if (result.success) data_ = result.data;
        record_["attribution"] = result.success ? Record{{"data", result.data}} : Record{{"error", result.error}};
        file_.SaveSoon(record_);
        if (done) done(result);
    });
}

// The list name is the record's key for one of the two arrays set up in the constructor. The
// entry's own fields are laid over the stamp, so a time field there would win.
void DesktopAttributionService::Keep(const char* list, const Record& entry) {
    Record stamped{{"time", RecordFile::Timestamp()}};
    stamped.update(entry);
    // Before initialisation a real SDK would not send it; the record says so rather than hiding it.
    if (!initialized_) stamped["sent"] = false;
    RecordFile::Append(record_[list], std::move(stamped), EntriesKept);
    file_.SaveSoon(record_);
}

void DesktopAttributionService::ReportPurchase(const std::string& sku, double price, const std::string& currency,
                                               const std::string& receipt) {
    Keep("purchases", {{"sku", sku}, {"price", price}, {"currency", currency}, {"receipt", receipt}});
}

void DesktopAttributionService::ReportEvent(const std::string& name, const EventValues& values) {
    Record v = Record::object();
    // A key given twice keeps its last value.
    for (const auto& [key, value] : values) v[key] = value;
    Keep("events", {{"name", name}, {"values", std::move(v)}});
}

} // namespace orrivex::platform
