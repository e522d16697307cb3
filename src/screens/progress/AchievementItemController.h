// One achievement in the list: its description, progress bar and text, crystal reward, and the claim
// button that can be pressed once the achievement is ready to claim.
#pragma once

#include "core/data/AchievementData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/GameButton.h"

#include <optional>

namespace orrivex::screens {

class AchievementItemController : public engine::Component {
public:
    std::optional<core::data::AchievementData> data;
    engine::Ref<engine::ui::Label> DescriptionText; // term "Ach" + name
    engine::Ref<engine::ui::Image> ProgressFill;
    engine::Ref<engine::ui::Label> ProgressText;
    engine::Ref<engine::ui::Label> RewardText;
    engine::Ref<GameButton> ClaimButton;

    void UpdateWithData(const core::data::AchievementData& achievement);
    void ClaimButtonClicked();
};

} // namespace orrivex::screens
