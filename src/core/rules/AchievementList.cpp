/*
 * Joins the static achievement tiers with their saved records and answers lookups on the result.
 * InitAchievementLists has to run first, because the lookups read only the session's list. Each
 * record is shared by the save and the session, so progress changed through an entry is also what
 * gets saved. The entries point into the static tier list, which must stay in place while they are
 * used.
 */
#include "core/rules/AchievementList.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"

#include <memory>

namespace orrivex::core {
using data::AchievementData;
using data::AchievementState;
using data::v2::AchievementPersistentData;

void AchievementList::InitAchievementLists(GameDataController& gd) {
    auto& saved = gd.persistentData.AchievementPersistentList;
    auto& list = gd.sessionData.Achievements;
    list.clear();

    bool previousClaimed = false;
    for (const auto& tier : gd.staticData.achievements) {
        std::shared_ptr<AchievementPersistentData> record;
        for (const auto& candidate : saved)
            if (candidate && candidate->name == tier.name) record = candidate; // the last match wins

        if (!record) {
            record = std::make_shared<AchievementPersistentData>();
            record->name = tier.name;
            record->currentProgress = 0;
            // Only a category's first tier starts visible; the others wait for the one before them
            // to be claimed.
            record->state = tier.index == 0 ? AchievementState::Active : AchievementState::Hidden;
            saved.push_back(record);
        }
        // Also for a tier that a new release added behind one already claimed: otherwise nothing
        // would reveal it until the next start.
        if (previousClaimed && record->state == AchievementState::Hidden) record->state = AchievementState::Active;

        list.push_back({&tier, record});
        // Read after the reveal above, so one claim reveals one tier: Claimed, Hidden, Hidden
        // becomes Claimed, Active, Hidden.
        previousClaimed = record->state == AchievementState::Claimed;
    }
}

std::vector<AchievementData> AchievementList::GetAchievementsByCategory(const data::SessionData& session,
                                                                        std::string_view category) {
    std::vector<AchievementData> out;
    for (const auto& entry : session.Achievements)
        if (entry.StaticData && entry.StaticData->categoryName == category) out.push_back(entry);
    return out;
}

// The pointer leads into the session's vector and is invalid once InitAchievementLists builds the
// list again.
AchievementData* AchievementList::GetAchievementByName(data::SessionData& session, std::string_view name) {
    for (auto& entry : session.Achievements)
        if (entry.StaticData && entry.StaticData->name == name) return &entry;
    return nullptr;
}

AchievementData* AchievementList::GetCurrentAchievementOfCategory(data::SessionData& session,
                                                                  std::string_view category) {
    for (auto& entry : session.Achievements)
        if (entry.StaticData && entry.StaticData->categoryName == category && entry.PersistentData &&
            entry.PersistentData->state == AchievementState::Active)
            return &entry;
    return nullptr;
}

} // namespace orrivex::core
