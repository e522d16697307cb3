/*
 * Exercises the analytics client from a scene component. Start wipes the preferences, builds the
 * client with its tests and logs the group of each, while OnEnable and OnDisable add and remove a
 * listener for the advertising identifier. The identifier is kept in idfa_, and Update copies it
 * to the label.
 */
#include "debug/analytics_demo/AnalyticsDemo.h"

#include "analytics/client/Analytics.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Label.h"

namespace orrivex::debug {

namespace AN = orrivex::analytics;
using engine::Log;

void AnalyticsDemo::Start() {
    // Every run starts as a fresh installation: "install" again, new A/B numbers.
    DeletePreferences();
    Log::Info("start");
    std::vector<AN::ABTest> tests;
    static constexpr const char* Names[] = {"a", "b", "c", "d", "e"};
    for (const char* name : Names) tests.emplace_back(0.5f, name, 1);
    AN::Analytics::Builder().SetLogLevel(AN::LogLevel::DEBUG).SetAbTests(std::move(tests)).Build();
    for (const char* name : Names) Log::Info(std::to_string(AN::Analytics::GetGroupForABTest(name)));
}

void AnalyticsDemo::OnEnable() {
    // The callback captures this, so the returned handle is kept for OnDisable to remove it.
    listener_ = AN::Analytics::AdvertisingIDReceived().Add([this](const std::optional<std::string>& id) {
        if (id) AdvertisingIdReceived(*id);
    });
}

void AnalyticsDemo::OnDisable() {
    if (listener_) AN::Analytics::AdvertisingIDReceived().Remove(listener_);
    // Zero means no listener, so a second OnDisable removes nothing.
    listener_ = 0;
}

void AnalyticsDemo::AdvertisingIdReceived(const std::string& advertisingId) {
    Log::Info("Advertising ID Received: " + advertisingId);
    idfa_ = advertisingId;
}

void AnalyticsDemo::Update() {
    // The reference is empty until the scene builder sets it, so the label may be absent here.
    if (auto* label = IdfaLabel.Get()) label->text = "IDFA: " + idfa_;
}

void AnalyticsDemo::SetUserProperties() {
    AN::Analytics::SetUserProperty("a", 430003.333);
    AN::Analytics::SetUserProperty("b", int32_t(64333333));
    // The ".0" makes this whole number a double, unlike the int32_t above.
    AN::Analytics::SetUserProperty("c", 41333333.0);
    AN::Analytics::SetUserProperty("d", std::string("saf"));
}

void AnalyticsDemo::LogAbTestButton() { AN::Analytics::LogButton("demo", "abtestbutton"); }

void AnalyticsDemo::DeletePreferences() {
    if (auto* preferences = engine::Preferences::Instance) preferences->DeleteAll();
}

} // namespace orrivex::debug
