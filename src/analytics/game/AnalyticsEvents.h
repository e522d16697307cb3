// Every event the game records: its name, its own parameters and their kinds. Each Log function
// logs one event through AnalyticsManager (so with the game parameters after its own); the names of
// the client's own events and of "purchase" and "attribution", which carry no game parameters, are
// here for reference and for readers of the uploads.
#pragma once

#include "analytics/client/Value.h"
#include "core/data/BonusAdType.h"

#include <string>

namespace orrivex::analytics {

class AnalyticsEvents {
public:
    // Logged by the analytics client itself.
    static constexpr const char* Install = "install";
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* IdfaCollected = "idfaCollected";
    // Logged straight through the client, without game parameters.
    static constexpr const char* Purchase = "purchase";
    static constexpr const char* Attribution = "attribution";

    static constexpr const char* TutorialDamageTaken = "tutorialDamageTaken";
    static constexpr const char* WeaponPurchased = "weaponPurchased";
    static constexpr const char* NewLevelMerge = "newLevelMerge";
    static constexpr const char* PlayerLevelUp = "playerLevelUp";
    static constexpr const char* Prestige = "prestige";
    static constexpr const char* WavePassed = "wavePassed";
    static constexpr const char* WaveFailed = "waveFailed";
    static constexpr const char* GiftChestMissed = "giftChestMissed";
    static constexpr const char* GiftClaimed = "giftClaimed";
    static constexpr const char* IncreasedGiftAmountVipRewarded = "increasedGiftAmountVipRewarded";
    static constexpr const char* AchievementCompleted = "achievementCompleted";
    static constexpr const char* AchievementClaimed = "achievementClaimed";
    static constexpr const char* DailySpinUsed = "dailySpinUsed";
    static constexpr const char* SpinWithCrystal = "spinWithCrystal";
    static constexpr const char* ReviveVipRewarded = "reviveVipRewarded";
    static constexpr const char* FreeUpgradeVipRewarded = "freeUpgradeVipRewarded";
    static constexpr const char* OfflineEarningsVipRewarded = "offlineEarningsVipRewarded";
    static constexpr const char* FreeWeaponVipRewarded = "freeWeaponVipRewarded";
    static constexpr const char* ScreenClosed = "screenClosed";
    static constexpr const char* IapClicked = "iapClicked";
    static constexpr const char* IapSuccess = "iapSuccess";
    static constexpr const char* IapFailed = "iapFailed";
    static constexpr const char* AdFailedToLoad = "adFailedToLoad";
    static constexpr const char* NotificationClicked = "notificationClicked";
    static constexpr const char* RateScreenOpened = "rateScreenOpened";
    static constexpr const char* RateButtonClicked = "rateButtonClicked";
    static constexpr const char* RateLaterButtonClicked = "rateLaterButtonClicked";

    // "weaponPurchased" sources and payment methods.
    static constexpr const char* SourceMainScreen = "mainScreen";
    static constexpr const char* SourceStoreScreen = "storeScreen";

    // "tutorialStep1" .. "tutorialStep12": shown tutorial state n - 1 (Welcome1 .. TapExplanation).
    static std::string TutorialStepName(int step);
    // "weapondamageVipRewarded", "tapdamageVipRewarded", "enemygoldVipRewarded".
    static std::string BonusVipRewardedName(core::data::BonusAdType type);

    // The kind an own parameter travels as: whole numbers for "tapCount" and "weaponLevel", a 64-bit
    // float for "price", text for every other. Turns a parameter given as text into that kind; a text
    // that is no number of that kind stays text, so nothing is lost on the way.
    static orrivex::analytics::Value TypedParameter(const std::string& key, const std::string& text);

    static void LogTutorialStep(int step);
    static void LogTutorialDamageTaken();
    // `source` is SourceMainScreen (the buy button) or SourceStoreScreen (the weapon store).
    static void LogWeaponPurchasedWithGold(const std::string& source, int weaponLevel);
    static void LogWeaponPurchasedWithCrystal(int weaponLevel);
    static void LogWeaponPurchasedWithAd(int weaponLevel);
    static void LogNewLevelMerge();
    static void LogPlayerLevelUp();
    static void LogPrestige();
    static void LogWavePassed(int tapCount);
    static void LogWaveFailed(int tapCount);
    static void LogGiftChestMissed();
    static void LogGiftClaimed();
    static void LogIncreasedGiftAmountVipRewarded();
    static void LogAchievementCompleted(const std::string& name, const std::string& category);
    static void LogAchievementClaimed(const std::string& name, const std::string& category);
    static void LogDailySpinUsed();
    static void LogSpinWithCrystal();
    static void LogReviveVipRewarded();
    static void LogFreeUpgradeVipRewarded();
    static void LogOfflineEarningsVipRewarded();
    static void LogFreeWeaponVipRewarded();
    static void LogBonusVipRewarded(core::data::BonusAdType type);
    static void LogScreenClosed();
    // `product` is the store product's name in lower case ("crystal3").
    static void LogIapClicked(const std::string& product);
    // `product` is the full store identifier ("stonevale.crystal3").
    static void LogIapSuccess(const std::string& product);
    // A purchase that could not start ("uninitialized", "nullOrUnavailable"): the product identifier.
    static void LogIapFailedToStart(const std::string& reason, const std::string& productId);
    // A failure reported by the store (reason: the failure's name) or an unknown product
    // ("unrecognizedProduct"): the product.
    static void LogIapFailed(const std::string& reason, const std::string& product);
    static void LogAdFailedToLoad(const std::string& reason);
    static void LogNotificationClicked();
    static void LogRateScreenOpened();
    static void LogRateButtonClicked();
    static void LogRateLaterButtonClicked();
};

} // namespace orrivex::analytics
