/*
 * Assigns an installation to a test group from one number that is drawn once and then reused. The
 * number comes from the object's cache, then from the preferences store, and is drawn only when
 * both are negative.
 */
#include "analytics/client/ABTest.h"

#include "engine/Preferences.h"
#include "engine/Random.h"

#include <cmath>
#include <random>

namespace orrivex::analytics {
namespace {

float Draw() {
    if (orrivex::engine::Random::Instance) return orrivex::engine::Random::Instance->Value();
    // Without the game's random source (a tool linking the client alone) any fair draw will do.
    std::random_device device;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(device);
}

} // namespace

float ABTest::RandomNumber() {
    auto* preferences = orrivex::engine::Preferences::Instance;
    if (randomNumberCache < 0.0f && preferences) randomNumberCache = preferences->GetFloat(PreferencesKey(), -1.0f);
    if (randomNumberCache < 0.0f) {
        randomNumberCache = Draw();
        // Without a preferences store the number lasts only as long as this object.
        if (preferences) preferences->SetFloat(PreferencesKey(), randomNumberCache);
    }
    return randomNumberCache;
}

bool ABTest::IsInTest() { return RandomNumber() < Percent; }

int32_t ABTest::GroupID() {
    float number = RandomNumber();
    // This also keeps a Percent of 0 from reaching the division below.
    if (number >= Percent) return 0;
    // With Percent 0.5 and GroupCount 2, a number of 0.3 gives 0.6 * 2 = 1.2, rounded up to group
    // 2.
    return static_cast<int32_t>(std::ceil((number / Percent) * static_cast<float>(GroupCount)));
}

} // namespace orrivex::analytics
