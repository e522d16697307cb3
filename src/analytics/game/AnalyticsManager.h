// The game's layer over the analytics client. Its creation configures the client with the game's
// three A/B tests and the DEBUG level and initialises it, which logs "install" on a new installation
// and "session_start"; events the game logs before (the data controller's, while it loads) are kept
// by the client until then and follow "session_start". Every
// event the game logs goes through LogEvent, which adds the eleven game-state parameters after the
// event's own; purchases and attribution data go to the client as they are.
#pragma once

#include "analytics/client/ABTest.h"
#include "analytics/client/Value.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::analytics {

using core::GameDataController;

class AnalyticsManager : public engine::Component {
public:
    static inline AnalyticsManager* Instance = nullptr;

    static constexpr const char* OptimalPriceTest = "optimalPrice";
    static constexpr const char* AdBonusIntervalTest = "adBonusInterval";
    static constexpr const char* AdBonusOnBossTest = "adBonusOnBoss";

    AnalyticsManager();
    ~AnalyticsManager() override;

    // Configures and initialises the client (once per process; a second manager finds it running).
    void Awake() override;

    // The game's A/B tests, in the order their members travel.
    static std::vector<orrivex::analytics::ABTest> GameABTests();

    static void LogEvent(const std::string& eventName);
    // The game parameters are written after the caller's own entries; an own entry of the same name
    // takes the game's value in its place.
    static void LogEvent(const std::string& eventName, orrivex::analytics::Parameters parameters);
    static void LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt);
    // Logs "attribution" with the install-attribution data, when there are any. Nothing in the game
    // calls it; it is there to be bound to a button or an attribution callback.
    void LogAttribution();

    // The eleven game-state parameters as they are now; empty without a data controller.
    static constexpr size_t GameParameterCount = 11;
    static orrivex::analytics::Parameters GameParameters();
    static void AddGameParameters(orrivex::analytics::Parameters& parameters, const GameDataController& gd);
    // The same in two steps: the game's numbers now (bytes of the manager's own layout) and, later and
    // on any thread, the parameters made from them. The keys are those the second step sets.
    static void CaptureGameNumbers(std::vector<unsigned char>& numbers, const GameDataController& gd);
    static void FillGameParameters(const std::vector<unsigned char>& numbers,
                                   orrivex::analytics::Parameters& parameters);
    static const std::vector<std::string>& GameParameterKeys();

    // The player's group in one of the tests: 0 when outside it, when the test is unknown or before the
    // client runs.
    static int ABGroup(const std::string& testName);

    // What the game's events have cost so far in this process: the calls of LogEvent and the time
    // spent inside them (steady clock), for the figure the program logs when it stops.
    struct CallCost {
        uint64_t calls = 0;
        uint64_t nanoseconds = 0;
    };
    static CallCost LogEventCost();
};

} // namespace orrivex::analytics
