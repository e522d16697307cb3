/*
 * Builds the calendar by instantiating one entry per daily reward under the container and handing
 * it its day number and reward. Nothing clears the container first, so a second call would add a
 * second set of entries.
 */
#include "screens/progress/DailyRewardScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/progress/DailyRewardItemController.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

void DailyRewardScreenController::UpdateWithDailyRewardItems(int earnedDayCount) {
    GameDataController* gd = GameDataController::Instance;
    GameObject* container = Container.Get();
    if (!gd || !container) return;
    const auto& rewards = gd->staticData.dailyRewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const int index = int(i);
        // With earnedDayCount 2, indexes 0 and 1 are earned, index 2 is current and labelled day
        // 3, and the rest are unearned.
        const Template& source = index < earnedDayCount    ? earnedItemTemplate
                                 : index == earnedDayCount ? currentItemTemplate
                                                           : unearnedItemTemplate;
        if (!source) {
            Log::Warning("DailyRewardScreenController: no item template for day {}", index + 1);
            continue;
        }
        GameObject& item = scene().Instantiate(source, container);
        if (auto* day = item.GetComponent<DailyRewardItemController>()) day->UpdateWithData(index + 1, rewards[i]);
    }
}

} // namespace orrivex::screens
