// The scene object "OrrivexAnalytics" carries this component so that the analytics client gets the
// per-frame call that drives its uploads and the app's pause and quit notifications. It holds no
// state of its own; the client lives on after the object, so a torn-down scene loses nothing.
#pragma once

#include "engine/Component.h"

#include <optional>
#include <string>

namespace orrivex::analytics {

class AnalyticsComponent : public orrivex::engine::Component {
public:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // The message the platform's advertising identifier helper answers with.
    void advertisingIDReceived(const std::optional<std::string>& advertisingID);
};

} // namespace orrivex::analytics
