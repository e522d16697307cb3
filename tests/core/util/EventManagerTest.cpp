/*
 * Pins down how the event bus delivers named events, and how subscriptions end. Listeners are
 * registered under a name and an owner through static calls, which work on the bus published as
 * EventManager::Instance. Most checks let listeners append to a shared list of strings, so a
 * single comparison covers both who was called and in what order. The later tests change the bus
 * from inside a listener, or destroy it while owners still exist.
 */
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using orrivex::core::util::EventManager;
using orrivex::core::util::EventName;
using orrivex::core::util::ListenerOwner;
using orrivex::engine::LogCapture;
using orrivex::engine::LogLevel;

namespace {

// The bus is held by pointer so that a test can destroy or replace it midway. GoogleTest builds a
// new fixture for each test, so subscriptions and recorded calls do not carry over.
class EventManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<EventManager> bus = std::make_unique<EventManager>();
    std::vector<std::string> calls;

    // The label is captured by value because the listener runs long after Record has returned.
    EventManager::Listener Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

} // namespace

TEST_F(EventManagerTest, RaisingANameNobodyListensToDoesNothingAndCreatesNoEntry) {
    LogCapture log;
    EventManager::TriggerEvent(EventName::BossSpawned);
    // Looking a name up must not insert an empty list for it, as a map's operator[] would.
    EXPECT_FALSE(bus->HasListenerList(EventName::BossSpawned));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EventManagerTest, CallsListenersInRegistrationOrderUnderExactNames) {
    ListenerOwner a, b;
    EventManager::AddListener(EventName::GoldChanged, a, Record("a"));
    EventManager::AddListener(EventName::GoldChanged, b, Record("b"));
    EventManager::AddListener(EventName::CrystalChanged, a, Record("crystal"));

    EventManager::TriggerEvent("GoldChanged");
    // This raise differs only in case and must reach nobody, otherwise "a" and "b" would appear
    // twice below.
    EventManager::TriggerEvent("goldchanged");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, RemovingTakesOnlyThatOwnersListenersOffThatName) {
    ListenerOwner a, b;
    EventManager::AddListener(EventName::GoldChanged, a, Record("a1"));
    EventManager::AddListener(EventName::GoldChanged, a, Record("a2"));
    EventManager::AddListener(EventName::GoldChanged, b, Record("b"));
    EventManager::AddListener(EventName::CrystalChanged, a, Record("crystal"));

    // Removal goes by name and owner, not by single listener: one call drops both "a1" and "a2",
    // while a's subscription to the other name stays.
    EventManager::RemoveListener(EventName::GoldChanged, a);
    EventManager::TriggerEvent(EventName::GoldChanged);
    EventManager::TriggerEvent(EventName::CrystalChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "crystal"}));
}

TEST_F(EventManagerTest, RemovingSomethingNeverAddedDoesNothing) {
    ListenerOwner a, stranger;
    EventManager::AddListener(EventName::Revive, a, Record("a"));
    // Two different misses: here the name has a list but the owner is not in it, and on the next
    // line the owner is known but the name has no list. Neither may create a list or disturb "a".
    EventManager::RemoveListener(EventName::Revive, stranger);
    EventManager::RemoveListener(EventName::GameResume, a);
    EXPECT_FALSE(bus->HasListenerList(EventName::GameResume));
    EventManager::TriggerEvent(EventName::Revive);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, AListenerWhoseOwnerIsGoneIsNeverCalled) {
    auto owner = std::make_unique<ListenerOwner>();
    EventManager::AddListener(EventName::GoldChanged, *owner, Record("gone"));
    owner.reset();
    EventManager::TriggerEvent(EventName::GoldChanged);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus->ListenerCount(EventName::GoldChanged), 0);

    ListenerOwner released;
    EventManager::AddListener(EventName::GoldChanged, released, Record("old"));
    // Release ends the subscriptions made so far but leaves the owner usable, so only the listener
    // added afterwards is heard.
    released.Release();
    EventManager::AddListener(EventName::GoldChanged, released, Record("new"));
    EventManager::TriggerEvent(EventName::GoldChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

// What a listener does to the bus while an event is being raised, and who hears that raise.
TEST_F(EventManagerTest, ChangesDuringARaiseApplyFromTheNextListenerOn) {
    ListenerOwner first, second, third, late;
    auto later = std::make_unique<ListenerOwner>();

    EventManager::AddListener(EventName::CastleHealthDepleted, first, [&] {
        calls.push_back("first");
        EventManager::RemoveListener(EventName::CastleHealthDepleted, second); // not yet called: skipped
        later.reset();                                                         // owner destroyed: skipped
        EventManager::AddListener(EventName::CastleHealthDepleted, late, Record("late"));
    });
    EventManager::AddListener(EventName::CastleHealthDepleted, second, Record("second"));
    EventManager::AddListener(EventName::CastleHealthDepleted, *later, Record("later"));
    // This listener removes its own subscription and then goes on using its captures. The bus must
    // therefore keep the callable alive until the call returns, even though it is no longer
    // registered.
    EventManager::AddListener(EventName::CastleHealthDepleted, third, [&] {
        calls.push_back("third");
        EventManager::RemoveListener(EventName::CastleHealthDepleted, third); // itself, mid-call
        calls.push_back("third still running");
    });

    // "second" and "later" are dropped before their turn comes, and "late" joins too late to hear
    // this raise, which leaves "first" and "third".
    EventManager::TriggerEvent(EventName::CastleHealthDepleted);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third still running"}));

    calls.clear();
    // By now only "first" and one "late" remain, since "third" removed itself. The "late" added
    // during this raise again has to wait for the next one.
    EventManager::TriggerEvent(EventName::CastleHealthDepleted);
    // The first listener subscribes "late" again each time; only earlier subscriptions take part.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventManagerTest, AListenerMayRaiseEventsItself) {
    ListenerOwner castle, camera;
    int depth = 0;
    EventManager::AddListener(EventName::DecreaseCastleHealth, castle, [&] {
        calls.push_back("decrease");
        // The post-increment lets only the outermost call raise further events. The nested call
        // sees depth 1 and stops, which keeps the recursion finite. Nested raises run to
        // completion at once, so "depleted" comes before the second "decrease".
        if (depth++ == 0) {
            EventManager::TriggerEvent(EventName::CastleHealthDepleted);
            EventManager::TriggerEvent(EventName::DecreaseCastleHealth);
        }
    });
    EventManager::AddListener(EventName::CastleHealthDepleted, camera, Record("depleted"));
    EventManager::TriggerEvent(EventName::DecreaseCastleHealth);
    EXPECT_EQ(calls, (std::vector<std::string>{"decrease", "depleted", "decrease"}));
}

TEST_F(EventManagerTest, AListenerThatTearsDownTheBusEndsTheRaiseSafely) {
    ListenerOwner a, b;
    // The bus is destroyed while its own raise is still on the call stack. Once this listener
    // returns, the raise must not touch the bus or its lists again, so "b" is not called.
    EventManager::AddListener(EventName::GameResume, a, [&] { bus.reset(); });
    EventManager::AddListener(EventName::GameResume, b, Record("b"));
    EventManager::TriggerEvent(EventName::GameResume);
    EXPECT_EQ(EventManager::Instance, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, WithoutABusAddAndRaiseLogAnErrorWhileRemoveStaysSilent) {
    bus.reset();
    ListenerOwner a;
    // The capture starts after the bus is gone, so it counts only what the calls below log.
    // Removal comes first to check its silence separately; the two errors then come from one add
    // and one raise.
    LogCapture log;
    EventManager::RemoveListener(EventName::GoldChanged, a);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EventManager::AddListener(EventName::GoldChanged, a, Record("a"));
    EventManager::TriggerEvent(EventName::GoldChanged);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, OwnersOutliveTheBusWithoutHarm) {
    auto owner = std::make_unique<ListenerOwner>();
    EventManager::AddListener(EventName::GoldChanged, *owner, Record("a"));
    bus.reset();
    owner.reset(); // nothing to unregister from; must not touch the freed bus
    // A new bus starts without the old subscriptions. It also makes the raise below reach a real
    // bus instead of failing for lack of one.
    bus = std::make_unique<EventManager>();
    EventManager::TriggerEvent(EventName::GoldChanged);
    EXPECT_TRUE(calls.empty());
}
