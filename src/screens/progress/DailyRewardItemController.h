// One day of the daily-reward calendar: its number, what it gives and the reward's picture.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace orrivex::core::data {
struct DailyRewardData;
}

namespace orrivex::screens {

class DailyRewardItemController : public engine::Component {
public:
    engine::Ref<engine::ui::Label> DayText;    // term parameter "Num"
    engine::Ref<engine::ui::Label> RewardText; // by term
    engine::Ref<engine::ui::Image> RewardVisual;

    void UpdateWithData(int day, const core::data::DailyRewardData& reward);
};

} // namespace orrivex::screens
