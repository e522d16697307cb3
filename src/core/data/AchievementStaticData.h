// One tier of an achievement category. The tiers of a category follow each other in the document,
// lowest first; the saved progress record carries the same `name`.
#pragma once

#include <string>

namespace orrivex::core::data {

struct AchievementStaticData {
    std::string name;         // unique; the title is the term "Ach" + name
    std::string googlePlayId; // the game-service achievement that mirrors every increment
    std::string categoryName; // the progress counter that advances it
    int index = 0;            // tier within the category, 0 first
    int maxProgress = 0;
    int rewardAmount = 0; // crystals

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
