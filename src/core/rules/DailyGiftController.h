// The daily crystal gift: on the first start of a calendar day, once the purchase service is up, it
// offers 100 crystals on the claim-reward screen. The day counts as used even while the main tutorial
// hides the offer. The new date reaches the disk with the game's next save.
#pragma once

#include "core/data/RewardData.h"
#include "engine/Component.h"

#include <functional>

namespace orrivex {

class GameDataController;

class DailyGiftController : public engine::Component {
public:
    static inline DailyGiftController* Instance = nullptr;

    static constexpr int GiftCrystals = 100;

    struct Hooks {
        // Unset means there is no purchase service to wait for.
        std::function<bool()> isPurchaseServiceInitialized;
        std::function<void(const data::RewardData& reward, bool withAd)> showClaimRewardScreen;
    };

    explicit DailyGiftController(GameDataController& gd, Hooks hooks = {});
    ~DailyGiftController() override;

    Hooks hooks;

    void Awake() override;
    // Waits, a frame at a time, for the purchase service, then checks the day once.
    void Start() override;

    void CheckDailyReward();
    void GiveDailyReward();

private:
    engine::Routine WaitForPurchaseService();

    GameDataController& gd_;
};

} // namespace orrivex
