// The saved progress of one achievement tier, matched to its static tier by name.
#pragma once

#include "core/data/AchievementState.h"
#include "core/data/JsonFields.h"

#include <string>
#include <tuple>

namespace orrivex::core::data::v2 {

struct AchievementPersistentData {
    std::string name;
    int currentProgress = 0;
    AchievementState state = AchievementState::Hidden;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("name", &AchievementPersistentData::name),
            Field("currentProgress", &AchievementPersistentData::currentProgress),
            Field("state", &AchievementPersistentData::state),
        };
    }
};

} // namespace orrivex::core::data::v2
