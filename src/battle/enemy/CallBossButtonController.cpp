/*
 * Decides when the fight buttons are visible and when a pointing hand urges the player to call the
 * boss. FightButtonsController checks the current enemy each frame and switches the two buttons.
 * CallBossButtonController starts a routine on enabling that repeats a timed check of whether the
 * boss can be beaten.
 */
#include "battle/enemy/CallBossButtonController.h"

#include "battle/BattleSupport.h"
#include "battle/enemy/EnemyController.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "engine/Scene.h"

namespace orrivex::battle {

using core::GameDataController;

using namespace engine;

void CallBossButtonController::OnEnable() {
    gd = GameDataController::Instance;
    StartRoutine(HintRoutine());
}

void CallBossButtonController::OnDisable() {
    handActive = false;
    if (PointingHandPort* hand = FindPointingHand()) hand->HideHand();
}

bool CallBossButtonController::BossLooksBeatable() const {
    if (!gd) return false;
    const float dps = gd->GetTotalWeaponDps();
    const auto& player = gd->staticData.playerData;
    const float tap = player.baseWeaponDamage + dps * player.damageModifier;
    const float time = gd->staticData.enemyData.timeToBeatBoss;
    if (time <= 0.0f) return false;
    // Compares the damage needed per second with that of the ballistas plus ten taps a second.
    // With dps 100, base damage 5 and modifier 0.1 a tap is 15, so 250 is reachable; 5000 health
    // in 30 seconds needs about 167 and passes.
    return gd->CalculateBossHealth() / time < double(dps + 10.0f * tap);
}

Routine CallBossButtonController::HintRoutine() {
    co_await WaitSeconds(HintInterval);
    while (true) {
        PointingHandPort* hand = FindPointingHand();
        // The hand must be inactive, so this hint does not displace another one.
        if (hand && hand->CurrentHandState() == HandState::Inactive && BossLooksBeatable()) {
            handActive = true;
            hand->ShowHandAndTap(gameObject(), {0.0f, -30.0f}, HandState::FightBoss, 0.6f);
        }
        co_await WaitSeconds(HintInterval);
    }
}

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
} // namespace

void FightButtonsController::Update() {
    const GameDataController* gd = GameDataController::Instance;
    // The tag search runs only when the remembered enemy is gone.
    if (!enemy_.Alive()) enemy_ = scene().FindWithTag("Enemy");
    const GameObject* enemyObject = enemy_.Get();
    const EnemyController* enemy = enemyObject ? enemyObject->GetComponent<EnemyController>() : nullptr;
    bool callBoss = false;
    bool leaveFight = false;
    // Both flags start false, so a missing enemy, an unfinished main tutorial or a lost castle
    // hides both buttons.
    if (gd && enemy && TutorialAtLeast(core::data::TutorialState::MainTutorialFinished) && gd->CastleHealth() > 0) {
        const bool fighting = enemy->enemyState == EnemyState::Walking || enemy->enemyState == EnemyState::Hitting;
        callBoss = fighting && !enemy->IsBoss();
        leaveFight = fighting && enemy->IsBoss();
    }
    Show(CallBossButton, callBoss);
    Show(LeaveFightButton, leaveFight);
}

} // namespace orrivex::battle
