// One entry of the session's achievement list: a static tier and its saved progress record.
#pragma once

#include "core/data/AchievementPersistentData.h"
#include "core/data/AchievementStaticData.h"

#include <memory>

namespace orrivex::core::data {

struct AchievementData {
    const AchievementStaticData* StaticData = nullptr;
    std::shared_ptr<v2::AchievementPersistentData> PersistentData;
};

} // namespace orrivex::core::data
