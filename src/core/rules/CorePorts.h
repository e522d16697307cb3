// What the core's rules ask of the parts built on top of it: the buy button, the battlefield's slots,
// the screen manager's openers and two device services. Those parts' components implement these; the
// rules find them in the scene at the moment they need them, so a scene without one (a test, or a build
// that lacks the part) simply skips that step.
#pragma once

namespace orrivex::core::data {
struct RewardData;
}

namespace orrivex::core {

// The game controller, on the object tagged "GameController".
class SpawnButtonPort {
public:
    virtual ~SpawnButtonPort() = default;
    // Shows the offered ballista's price and whether it can be bought now.
    virtual void UpdateSpawnButton() = 0;
};

// The level generator, on the object tagged "GameController".
class SlotUnlockPort {
public:
    virtual ~SlotUnlockPort() = default;
    // Unlocks every slot of the player's new level, saving when one opened.
    virtual void UpdateSlots() = 0;
};

// The screen manager: the screens the core opens. Each queues its screen like the manager's other
// openers.
class CoreScreensPort {
public:
    virtual ~CoreScreensPort() = default;
    // The daily-reward calendar with this day (0-based) as today's.
    virtual void ShowDailyRewardScreen(int todayIndex) = 0;
    virtual void ShowClaimRewardScreen(const data::RewardData& reward, bool withAd) = 0;
    // The claim screen for the daily crystal gift, titled as such.
    virtual void ShowDailyGiftScreen(const data::RewardData& gift) { ShowClaimRewardScreen(gift, false); }
    virtual void ShowWelcomeScreen() = 0;
    virtual void ShowPlayerLevelUpScreen() = 0;
    // The tutorial overlay, which sets itself up for the saved tutorial step.
    virtual void QueueTutorialScreen() = 0;
};

// The advertising manager.
class AdAvailabilityPort {
public:
    virtual ~AdAvailabilityPort() = default;
    // A rewarded advertisement is loaded and could be shown.
    virtual bool IsAdAvailable() const = 0;
};

// The in-app purchase service.
class PurchaseServicePort {
public:
    virtual ~PurchaseServicePort() = default;
    virtual bool IsInitialized() const = 0;
};

} // namespace orrivex::core
