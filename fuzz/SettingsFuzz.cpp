// The build settings file (--settings) on arbitrary text, read as the program reads it: refused with
// one line and nothing changed, or merged and then read by every kind of reader without a fault.
#include "FuzzSupport.h"
#include "analytics/client/CollectorSettings.h"
#include "engine/Settings.h"
#include "platform/ServiceSettings.h"

#include <cstdint>
#include <cstdlib>

using namespace orrivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Settings settings(nlohmann::json{{"windowWidth", 540}, {"ads", {{"outcome", "loaded"}}}});
    const nlohmann::json before = settings.Values();
    if (auto problem = settings.MergeText(fuzz::Text(data, size), "fuzz.json")) {
        if (problem->empty() || problem->find('\n') != std::string::npos) std::abort();
        if (settings.Values() != before) std::abort();
        return 0;
    }
    (void)settings.GetInt("windowWidth", 540);
    (void)settings.GetInt("windowHeight", 960);
    (void)settings.GetDouble("analytics/timeoutSeconds", 1.0);
    (void)settings.GetString("version", "1.0.0");
    (void)settings.GetBool("openUrl/launchBrowser");
    (void)settings.Get("a/b/c");
    (void)orrivex::analytics::CollectorSettings::FromBuildSettings(settings);
    for (const char* section : {"ads", "purchases", "gameService", "notifications", "attribution", "device"}) {
        platform::ServiceSettings service(&settings, section);
        (void)service.Text("appId");
        (void)service.Flag("requireSignIn", true);
        (void)service.Number("price", 1.0);
        (void)service.Integer("androidApiLevel", 0);
        (void)service.Seconds("loadDelaySeconds", 1.0);
        (void)service.TextList("testDeviceIds");
        (void)service.Scripted("outcome", 3, "loaded");
    }
    // The debug panels list the settings as text.
    (void)settings.Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
