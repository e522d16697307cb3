/*
 * Runs a boost button through its time on screen. Enabling refills the countdown and starts the
 * pulse, each frame drains the timer and the ring, and either the timer or a press deactivates the
 * object. The timer is shared: Update lowers it, and the pulse loop reads it between rounds to
 * know when to stop. A press only writes the boost's type and length into the session data; the
 * boost is counted down elsewhere.
 */
#include "services/bonus/BonusAdButtonController.h"

#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::services {

using core::GameDataController;

using namespace engine;

std::string BonusAdButtonController::RewardedEventName(core::data::BonusAdType type) {
    switch (type) {
    case core::data::BonusAdType::WeaponDamage: return "weapondamageVipRewarded";
    case core::data::BonusAdType::TapDamage: return "tapdamageVipRewarded";
    case core::data::BonusAdType::EnemyGold: return "enemygoldVipRewarded";
    }
    return std::to_string(int(type)) + "VipRewarded";
}

void BonusAdButtonController::OnEnable() {
    disappearTimer = DisappearDuration;
    animRoutine = StartRoutine(PulseRoutine());
    radialFillImage = GetComponent<engine::ui::Image>();
}

void BonusAdButtonController::OnDisable() {
    StopRoutine(animRoutine);
    // The pulse can be stopped in mid-swell, so the scale is put back here; otherwise the next
    // showing would begin at a leftover size.
    SetScale(1.0f);
}

void BonusAdButtonController::Update() {
    disappearTimer -= GameTime::Instance->deltaTime;
    if (engine::ui::Image* ring = radialFillImage.Get()) {
        // A duration of 0 or less leaves nothing to show rather than a ring of NaN.
        const float share = DisappearDuration > 0.0f ? disappearTimer / DisappearDuration : 0.0f;
        // With the default 20 s, 5 s left fills a quarter of the ring; the clamp absorbs the last
        // frame, when the timer drops below zero.
        ring->fillAmount = std::clamp(share, 0.0f, 1.0f);
    }
    if (disappearTimer <= 0.0f) gameObject().SetActive(false);
}

void BonusAdButtonController::OnBonusAdButtonClicked() {
    if (hooks.logEvent) hooks.logEvent(RewardedEventName(BonusAdType), {});
    if (GameDataController* gd = GameDataController::Instance) {
        gd->sessionData.currentBonusAdType = BonusAdType;
        // Assigned, not added: a press while 12 s of another boost remain leaves 20 s, not 32.
        gd->sessionData.currentBonusAdEffectTimer = BoostDuration;
    }
    gameObject().SetActive(false);
}

void BonusAdButtonController::SetScale(float s) { transform().SetLocalScale(Vec3(s)); }

Routine BonusAdButtonController::PulseRoutine() {
    co_await WaitSeconds{1.0f};
    while (disappearTimer > 0.0f) {
        co_await ScaleRoutine(PulseScale, true, PulseSpeed);
        co_await ScaleRoutine(1.0f, false, PulseSpeed);
        co_await WaitSeconds{0.2f};
        co_await ScaleRoutine(PulseScale, true, PulseSpeed);
        co_await ScaleRoutine(1.0f, false, PulseSpeed);
        co_await WaitSeconds{1.0f};
    }
}

Routine BonusAdButtonController::ScaleRoutine(float target, bool up, float speed) {
    // One axis stands for all, since SetScale writes the same value to each.
    float c = transform().localScale().x;
    auto reached = [&] { return up ? c >= target : c <= target; };
    if (reached()) {
        SetScale(target);
        co_return;
    }
    while (!reached()) {
        // Never past the target: at a few frames a second one step would swell the button far over
        // the ballistas beside it, taking the touches meant for them.
        const float step = speed * GameTime::Instance->deltaTime;
        // Going from 1.0 to 1.2 at 3 per second takes about 0.07 s; min and max land exactly on
        // the target, which ends the loop.
        c = up ? std::min(c + step, target) : std::max(c - step, target);
        SetScale(c);
        co_await NextFrame();
    }
    SetScale(target);
}

} // namespace orrivex::services
