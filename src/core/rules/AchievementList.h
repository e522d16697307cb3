// The session's achievement list: one entry per static tier, in the document's order, paired with its
// saved progress. Tiers of a category are listed lowest first; only the lowest unclaimed one is
// visible, and a claimed tier reveals the one after it.
#pragma once

#include "core/data/AchievementData.h"
#include "core/data/SessionData.h"

#include <string_view>
#include <vector>

namespace orrivex::core {

class GameDataController;

class AchievementList {
public:
    // Builds sessionData.Achievements, creating a saved record for every tier that has none yet.
    static void InitAchievementLists(GameDataController& gd);

    // A new list, in list order; empty when no tier has that category.
    static std::vector<data::AchievementData> GetAchievementsByCategory(const data::SessionData& session,
                                                                        std::string_view category);
    // The first tier of that name, or null.
    static data::AchievementData* GetAchievementByName(data::SessionData& session, std::string_view name);
    // The first Active tier of the category, or null.
    static data::AchievementData* GetCurrentAchievementOfCategory(data::SessionData& session,
                                                                  std::string_view category);
};

} // namespace orrivex::core
