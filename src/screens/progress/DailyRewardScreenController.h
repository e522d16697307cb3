// The daily-reward calendar: the streak's days before today as earned, today as current (its reward is
// already paid when the calendar opens) and the rest as still to come. Filled once per game start.
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class DailyRewardScreenController : public BaseScreenController {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Template earnedItemTemplate;
    engine::Template currentItemTemplate;
    engine::Template unearnedItemTemplate;

    // earnedDayCount is today's entry (0-based): the entries before it are earned.
    void UpdateWithDailyRewardItems(int earnedDayCount);
};

} // namespace orrivex::screens
