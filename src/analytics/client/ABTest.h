// One A/B test: the share of users taking part and the number of groups. Each installation draws
// its random number for a test once and keeps it in the preferences store ("abr_" + name), so a
// user stays in the same group from one start to the next until the store is cleared.
#pragma once

#include <cstdint>
#include <string>

namespace orrivex::analytics {

class ABTest {
public:
    ABTest(float percent, std::string name, int32_t groupCount)
        : Percent(percent), Name(std::move(name)), GroupCount(groupCount) {}

    float Percent;
    std::string Name;
    int32_t GroupCount;
    float randomNumberCache = -1.0f; // -1: not read or drawn yet

    bool IsInTest();
    // 0 outside the test, otherwise 1..GroupCount.
    int32_t GroupID();

    std::string PreferencesKey() const { return "abr_" + Name; }
    std::string ParameterKey() const { return "ab_" + Name; }

private:
    float RandomNumber();
};

} // namespace orrivex::analytics
