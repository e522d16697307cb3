// The daily crystal gift: on the first start of a calendar day, once the purchase service is up, it
// offers 100 crystals on the claim-reward screen. The day counts as used even while the main tutorial
// hides the offer. The new date reaches the disk with the game's next save. The purchase service and
// the claim screen are reached through PurchaseServicePort and CoreScreensPort.
#pragma once

#include "engine/Component.h"

namespace orrivex::core {

class GameDataController;

class DailyGiftController : public engine::Component {
public:
    static inline DailyGiftController* Instance = nullptr;

    static constexpr int GiftCrystals = 100;

    explicit DailyGiftController(GameDataController& gd);
    ~DailyGiftController() override;

    void Awake() override;
    // Waits, a frame at a time, for the purchase service, then checks the day once. A scene without a
    // purchase service has nothing to wait for.
    void Start() override;

    void CheckDailyReward();
    void GiveDailyReward();

private:
    engine::Routine WaitForPurchaseService();

    GameDataController& gd_;
};

} // namespace orrivex::core
