/*
 * Forwards the engine's callbacks and the advertising identifier's answer, unchanged, to the
 * static Analytics functions of the same names.
 */
#include "analytics/client/AnalyticsComponent.h"

#include "analytics/client/Analytics.h"

namespace orrivex::analytics {

void AnalyticsComponent::Update() { Analytics::Update(); }

void AnalyticsComponent::OnApplicationPause(bool paused) { Analytics::OnApplicationPause(paused); }

void AnalyticsComponent::OnApplicationQuit() { Analytics::OnApplicationQuit(); }

// An empty optional is passed on too, so Analytics also hears of a missing identifier.
void AnalyticsComponent::advertisingIDReceived(const std::optional<std::string>& advertisingID) {
    Analytics::advertisingIDReceived(advertisingID);
}

} // namespace orrivex::analytics
