// The saved progress of one achievement tier, matched to its static tier by name.
#pragma once

#include "core/data/AchievementState.h"

#include <string>

namespace orrivex::core::data::v2 {

struct AchievementPersistentData {
    std::string name;
    int currentProgress = 0;
    AchievementState state = AchievementState::Hidden;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
