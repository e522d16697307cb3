/*
 * Pins down the timing rules of the mailbox through which the desktop services and the fakes
 * answer. Post files a callback under an owner with a delay in seconds, and Pump takes an absolute
 * time and runs what has fallen due. The owner is only an identity, so the address of a local int
 * will do.
 */
#include "platform/Dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrivex::platform {
namespace {

TEST(Dispatcher, DeliversOnlyWhatIsDueInTheOrderItFellDue) {
    Dispatcher d;
    std::vector<std::string> got;
    int owner = 0;
    d.Post(&owner, 2.0, [&] { got.push_back("two"); });
    d.Post(&owner, 1.0, [&] { got.push_back("one-a"); });
    d.Post(&owner, 1.0, [&] { got.push_back("one-b"); });
    EXPECT_TRUE(got.empty()) << "nothing runs from inside Post";
    d.Pump(0.99);
    EXPECT_TRUE(got.empty());
    d.Pump(1.0);
    EXPECT_EQ(got, (std::vector<std::string>{"one-a", "one-b"}));
    d.Pump(5.0);
    EXPECT_EQ(got, (std::vector<std::string>{"one-a", "one-b", "two"}));
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(Dispatcher, AnAnswerPostedDuringAPumpWaitsForTheNextPump) {
    Dispatcher d;
    int owner = 0;
    int chained = 0;
    // The inner callback is due at once, yet must wait; otherwise a callback that keeps posting
    // itself with no delay would never let Pump return.
    d.Post(&owner, 0.0, [&] { d.Post(&owner, 0.0, [&] { ++chained; }); });
    d.Pump(0.0);
    EXPECT_EQ(chained, 0);
    d.Pump(0.0);
    EXPECT_EQ(chained, 1);
}

TEST(Dispatcher, DelaysCountFromTheLastPumpAndBadDelaysMeanNow) {
    Dispatcher d;
    int owner = 0;
    std::vector<int> got;
    d.Pump(10.0);
    // Due at 10.5, which is the last pumped time plus the delay, so the pump to 10.1 leaves it
    // waiting while the negative and NaN delays run as zero.
    d.Post(&owner, 0.5, [&] { got.push_back(1); });
    d.Post(&owner, -3.0, [&] { got.push_back(2); });
    d.Post(&owner, std::numeric_limits<double>::quiet_NaN(), [&] { got.push_back(3); });
    d.Pump(10.1);
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    d.Pump(10.5);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 1}));
}

TEST(Dispatcher, CancelWithdrawsOnlyThatOwnersAnswersEvenMidPump) {
    Dispatcher d;
    int a = 0, b = 0;
    std::vector<std::string> got;
    d.Post(&a, 0.0, [&] {
        got.push_back("a1");
        d.Cancel(&b); // b's answer, due in this same pump, must not run
    });
    d.Post(&b, 0.0, [&] { got.push_back("b1"); });
    d.Post(&a, 0.0, [&] { got.push_back("a2"); });
    d.Pump(1.0);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(d.Pending(&b), 0u);
}

TEST(Dispatcher, APumpFromInsideAnAnswerDoesNothing) {
    Dispatcher d;
    int owner = 0;
    std::vector<int> got;
    d.Post(&owner, 0.0, [&] {
        got.push_back(1);
        d.Pump(100.0);
    });
    d.Post(&owner, 0.0, [&] { got.push_back(2); });
    // If the nested Pump(100.0) took effect, this callback would be due and 3 would show up in the
    // list.
    d.Post(&owner, 50.0, [&] { got.push_back(3); });
    d.Pump(0.0);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace orrivex::platform
