#include "analytics/client/ClientState.h"

#include "analytics/client/AnalyticsFiles.h"

#include <random>

namespace Orrivex::Analytics {

ClientState::ClientState()
    : sessionId(NewSessionId()), uploader(eventLog, settings, [this] { SaveEventLog(); }) {}

std::vector<std::string> ClientState::PersistedEvents() const {
    std::vector<std::string> events = eventLog;
    const auto& inFlight = uploader.InFlight();
    events.insert(events.end(), inFlight.begin(), inFlight.end());
    return events;
}

void ClientState::SaveEventLog() const { AnalyticsFiles::SaveEventLog(PersistedEvents()); }

std::string ClientState::NewSessionId() {
    // Not the game's seeded source: two runs with the same seed are still two sessions.
    std::random_device device;
    uint8_t bytes[16];
    for (auto& b : bytes) b = static_cast<uint8_t>(device());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 0xF]);
    }
    return id;
}

} // namespace Orrivex::Analytics
