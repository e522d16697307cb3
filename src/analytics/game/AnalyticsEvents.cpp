/*
 * Turns game happenings into named events. Each Log function pairs an event name with its own
 * parameters, if it has any, and passes both to AnalyticsManager, which holds the shared state;
 * nothing is kept here. Two names are built at run time, from a tutorial step or a bonus type, and
 * the others are constants. TypedParameter stands apart from that path: it gives a text the kind
 * that the Log functions use for the same key.
 */
#include "analytics/game/AnalyticsEvents.h"

#include "analytics/game/AnalyticsManager.h"
#include "engine/CharConv.h"

#include <charconv>

namespace orrivex::analytics {

namespace AN = orrivex::analytics;
using AN::Parameters;

namespace {

// Events without parameters of their own use the empty default. A key added to an event must
// differ from the game-state keys, because the game's value would replace it.
void Log(const char* name, Parameters parameters = {}) { AnalyticsManager::LogEvent(name, std::move(parameters)); }

} // namespace

std::string AnalyticsEvents::TutorialStepName(int step) { return "tutorialStep" + std::to_string(step); }

std::string AnalyticsEvents::BonusVipRewardedName(core::data::BonusAdType type) {
    switch (type) {
    case core::data::BonusAdType::WeaponDamage: return "weapondamageVipRewarded";
    case core::data::BonusAdType::TapDamage: return "tapdamageVipRewarded";
    case core::data::BonusAdType::EnemyGold: return "enemygoldVipRewarded";
    }
    // A value outside the named cases still gets a distinct name made from its number: 7 gives
    // "7VipRewarded".
    return std::to_string(int(type)) + "VipRewarded";
}

// The key alone chooses the kind to try, and every failed parse falls through to returning the
// text unchanged.
AN::Value AnalyticsEvents::TypedParameter(const std::string& key, const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (key == "tapCount" || key == "weaponLevel") {
        int32_t number = 0;
        auto [at, error] = std::from_chars(begin, end, number);
        // The parse must consume the whole text and fit 32 bits: "12" becomes the integer 12,
        // while "12a" stops early and "3000000000" is out of range, so both stay text.
        if (error == std::errc() && at == end && !text.empty()) return number;
    } else if (key == "price") {
        double number = 0.0;
        // A price is parsed as a double even when it is whole, so "5" travels as 5.0 and the kind
        // does not vary between events.
        auto [at, error] = orrivex::engine::FromChars(begin, end, number);
        if (error == std::errc() && at == end && !text.empty()) return number;
    }
    return text;
}

// The name is a temporary std::string, which the Log helper's const char* parameter cannot take,
// so the manager is called directly.
void AnalyticsEvents::LogTutorialStep(int step) { AnalyticsManager::LogEvent(TutorialStepName(step)); }
void AnalyticsEvents::LogTutorialDamageTaken() { Log(TutorialDamageTaken); }

// Of the three purchase variants, only this one carries "source"; "purchaseMethod" tells them
// apart under the shared event name.
void AnalyticsEvents::LogWeaponPurchasedWithGold(const std::string& source, int weaponLevel) {
    Log(WeaponPurchased,
        {{"source", source}, {"purchaseMethod", std::string("gold")}, {"weaponLevel", int32_t(weaponLevel)}});
}
void AnalyticsEvents::LogWeaponPurchasedWithCrystal(int weaponLevel) {
    Log(WeaponPurchased, {{"purchaseMethod", std::string("crystal")}, {"weaponLevel", int32_t(weaponLevel)}});
}
void AnalyticsEvents::LogWeaponPurchasedWithAd(int weaponLevel) {
    Log(WeaponPurchased, {{"purchaseMethod", std::string("ad")}, {"weaponLevel", int32_t(weaponLevel)}});
}

void AnalyticsEvents::LogNewLevelMerge() { Log(NewLevelMerge); }
void AnalyticsEvents::LogPlayerLevelUp() { Log(PlayerLevelUp); }
void AnalyticsEvents::LogPrestige() { Log(Prestige); }
void AnalyticsEvents::LogWavePassed(int tapCount) { Log(WavePassed, {{"tapCount", int32_t(tapCount)}}); }
void AnalyticsEvents::LogWaveFailed(int tapCount) { Log(WaveFailed, {{"tapCount", int32_t(tapCount)}}); }
void AnalyticsEvents::LogGiftChestMissed() { Log(GiftChestMissed); }
void AnalyticsEvents::LogGiftClaimed() { Log(GiftClaimed); }
void AnalyticsEvents::LogIncreasedGiftAmountVipRewarded() { Log(IncreasedGiftAmountVipRewarded); }

void AnalyticsEvents::LogAchievementCompleted(const std::string& name, const std::string& category) {
    Log(AchievementCompleted, {{"name", name}, {"category", category}});
}
void AnalyticsEvents::LogAchievementClaimed(const std::string& name, const std::string& category) {
    Log(AchievementClaimed, {{"name", name}, {"category", category}});
}

void AnalyticsEvents::LogDailySpinUsed() { Log(DailySpinUsed); }
void AnalyticsEvents::LogSpinWithCrystal() { Log(SpinWithCrystal); }
void AnalyticsEvents::LogReviveVipRewarded() { Log(ReviveVipRewarded); }
void AnalyticsEvents::LogFreeUpgradeVipRewarded() { Log(FreeUpgradeVipRewarded); }
void AnalyticsEvents::LogOfflineEarningsVipRewarded() { Log(OfflineEarningsVipRewarded); }
void AnalyticsEvents::LogFreeWeaponVipRewarded() { Log(FreeWeaponVipRewarded); }
void AnalyticsEvents::LogBonusVipRewarded(core::data::BonusAdType type) {
    AnalyticsManager::LogEvent(BonusVipRewardedName(type));
}
void AnalyticsEvents::LogScreenClosed() { Log(ScreenClosed, {{"closedFrom", std::string("button")}}); }

void AnalyticsEvents::LogIapClicked(const std::string& product) { Log(IapClicked, {{"product", product}}); }
void AnalyticsEvents::LogIapSuccess(const std::string& product) { Log(IapSuccess, {{"product", product}}); }
// This shares its event name with LogIapFailed but writes the key "productId" instead of
// "product", so anything reading "iapFailed" must accept either key.
void AnalyticsEvents::LogIapFailedToStart(const std::string& reason, const std::string& productId) {
    Log(IapFailed, {{"reason", reason}, {"productId", productId}});
}
void AnalyticsEvents::LogIapFailed(const std::string& reason, const std::string& product) {
    Log(IapFailed, {{"reason", reason}, {"product", product}});
}

void AnalyticsEvents::LogAdFailedToLoad(const std::string& reason) { Log(AdFailedToLoad, {{"reason", reason}}); }
void AnalyticsEvents::LogNotificationClicked() { Log(NotificationClicked); }
void AnalyticsEvents::LogRateScreenOpened() { Log(RateScreenOpened); }
void AnalyticsEvents::LogRateButtonClicked() { Log(RateButtonClicked); }
void AnalyticsEvents::LogRateLaterButtonClicked() { Log(RateLaterButtonClicked); }

} // namespace orrivex::analytics
