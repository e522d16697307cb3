/*
 * Keeps the castle's health in GameDataController and treats damage, regeneration and refill as
 * one signed change. The two events and the timer in Update lead to UpdateCastleHealth, which
 * clamps the value, announces a loss, paints the bar, records the result and restarts the
 * regeneration countdown. Awake registers the listeners and then fills the castle once.
 */
#include "battle/castle/CastleController.h"

#include "battle/BattleSupport.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/GameTime.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace orrivex::battle {

using core::GameDataController;

using namespace engine;

void CastleController::Awake() {
    core::util::EventManager::AddListener(core::util::EventName::DecreaseCastleHealth, listeners_,
                                          [this] { DecreaseCastleHealth(); });
    core::util::EventManager::AddListener(core::util::EventName::ResetCastleHealth, listeners_,
                                          [this] { ResetCastleHealth(); });
    ResetCastleHealth();
    if (const GameDataController* gd = GameDataController::Instance)
        regenerationTimer = float(gd->staticData.playerData.castleRegenerationInterval);
}

void CastleController::OnDestroy() { listeners_.Release(); }

// Passes the full health as the change and relies on the clamp: with a maximum of 20 and 7 left,
// 27 is cut to 20.
void CastleController::ResetCastleHealth() {
    if (const GameDataController* gd = GameDataController::Instance)
        UpdateCastleHealth(gd->staticData.playerData.baseCastleHealth);
}

void CastleController::DecreaseCastleHealth() {
    const GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    const auto& enemy = gd->staticData.enemyData;
    const bool boss = gd->EnemySubLevel() == enemy.packCount;
    UpdateCastleHealth(-(boss ? enemy.bossDamage : enemy.minionDamage));
}

void CastleController::Update() {
    regenerationTimer -= GameTime::Instance->deltaTime;
    if (regenerationTimer <= 0.0f) UpdateCastleHealth(RegenerationAmount);
}

ui::Color CastleController::BarColor(float fill) {
    // Both comparisons are strict. With a maximum of three points, one left gives 0.333 and red,
    // two give 0.667 and yellow, and three give green.
    if (fill < RedThreshold) return {1.0f, 0.0f, 0.0f, 1.0f};
    if (fill < YellowThreshold) return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    return {0.0f, 1.0f, 0.0f, 1.0f};
}

void CastleController::UpdateCastleHealth(int delta) {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    const int full = gd->staticData.playerData.baseCastleHealth;
    // A stored health below zero counts as zero before the change is added.
    const int h = std::min(delta + std::max(gd->CastleHealth(), 0), full);
    if (h <= 0) core::util::EventManager::TriggerEvent(core::util::EventName::CastleHealthDepleted);
    const float f = full > 0 ? float(h) / float(full) : 0.0f;
    if (ui::Image* bar = CastleHealthProgressFill.Get()) {
        bar->fillAmount = f;
        bar->color = BarColor(f);
    }
    gd->RecordCastleHealth(h);
    // A blow restarts the countdown too, so it puts off the next regenerated point.
    regenerationTimer = float(gd->staticData.playerData.castleRegenerationInterval);
    if (f <= 0.5f && gd->CastleBadlyDamaged()) {
        if (BattleScreensPort* screens = FindBattleScreens()) screens->ShowTutorialScreen();
    }
}

} // namespace orrivex::battle
