// A single reward to claim (the gift chest's gold, the daily crystal gift): a plain claim, or three times the amount. Whatever
// closes the screen (claim, triple claim, close button, back key), the reward is paid exactly once.
// Rewards asked for while one is still on the screen wait their turn: each opening of the screen
// presents the oldest one not yet shown, so a second gift never replaces the first unpaid.
#pragma once

#include "core/data/RewardData.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"

#include <deque>
#include <optional>

namespace orrivex::screens {

class ClaimRewardScreenController : public BaseScreenController {
public:
    std::optional<core::data::RewardData> reward;
    bool rewardClaimed = false;
    engine::Ref<engine::ui::Label> RewardText;
    engine::Ref<engine::ui::Label> IncreasedRewardText;
    engine::Ref<engine::ui::Image> RewardVisual;
    engine::Ref<engine::GameObject> IncreasedRewardContainer;

    static constexpr const char* RewardTitle = "ClaimRewardTitle";
    static constexpr const char* DailyGiftTitle = "DailyGiftTitle";

    // `titleTerm` names what the reward is (the daily crystal gift has its own title).
    void UpdateWithData(const core::data::RewardData& data, bool withAd, const char* titleTerm = RewardTitle);
    void OnClaimButtonClicked();
    void OnIncreasedClaimButtonClicked();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    struct Request {
        core::data::RewardData reward;
        bool withAd = false;
        const char* titleTerm = RewardTitle;
    };
    void Present(const Request& request);
    void Pay();

    std::deque<Request> pending_;
};

} // namespace orrivex::screens
