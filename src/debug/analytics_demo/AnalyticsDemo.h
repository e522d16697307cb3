// The analytics client's own test scene: it clears the preferences, configures the client with five
// one-group tests at the DEBUG level, writes each group to the log, and offers a few buttons that set
// user properties, log a button event and clear the preferences again, with the advertising
// identifier shown as it arrives. It is not part of the game; `--scene analytics-demo` opens it.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace orrivex::engine::ui {
class Label;
}

namespace orrivex::debug {

class AnalyticsDemo : public engine::Component {
public:
    // Set by the scene: the label that shows "IDFA: " and the identifier.
    engine::Ref<engine::ui::Label> IdfaLabel;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetUserProperties();
    void LogSampleEvent() {}
    void LogAbTestButton();
    void DeletePreferences();

    const std::string& idfa() const { return idfa_; }

private:
    void AdvertisingIdReceived(const std::string& advertisingId);

    std::string idfa_;
    int listener_ = 0;
};

} // namespace orrivex::debug
