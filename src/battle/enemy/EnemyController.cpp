/*
 * Runs one enemy object through its whole cycle and reuses it for each successor. Update calls
 * CheckAnimState, which moves enemyState on as animations finish; bolt contacts lower
 * sessionData.curBossHp, and the hit that empties it marks the enemy Destroyed. Once the death
 * animation ends, EnemyDeath pays, advances the wave and starts SpawnRoutine, which refills the
 * health and, a frame later, puts on the next model. healthPoints is the full health and curBossHp
 * what is left, so a spawn sets both. Until ResetEnemy has set gd, Update and contacts do nothing.
 */
#include "battle/enemy/EnemyController.h"

#include "battle/BattleSupport.h"
#include "battle/effects/DpsMeterController.h"
#include "battle/projectiles/ProjectileController.h"
#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/rules/GoldLedger.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/SceneLookup.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameTime.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SplineFollower.h"
#include "engine/WallClock.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <string_view>

namespace orrivex::battle {

using core::GameDataController;
using core::GoldFlow;
using core::NumericalFormatter;
using core::PlayerLevelHelper;
using services::SfxType;

using namespace engine;
using core::data::TutorialState;

namespace {

// The first blow after the walk uses these triggers and later blows use StandingHits. Index 1, for
// example, sends Walk2FootTap or FootTap, and both lead to the state FootTap.
constexpr std::string_view WalkingHits[] = {"Walk2HitGround", "Walk2FootTap", "Walk2EatMyFist"};
constexpr std::string_view StandingHits[] = {"HitGround", "FootTap", "EatMyFist"};
// The hit states the triggers lead to, by the same index.
constexpr std::string_view HitStates[] = {"HitGround", "FootTap", "EatMyFist"};

} // namespace

void EnemyController::Awake() {
    if (Localize* wave = CurBossLevelText.Get()) wave->gameObject().SetActive(true);
    if (ui::Image* bar = EnemyHealthBar.Get())
        if (Transform* parent = bar->transform().parent()) parent->gameObject().SetActive(true);
    if (ui::Label* pack = PackProgressText.Get())
        if (Transform* parent = pack->transform().parent()) parent->gameObject().SetActive(true);
    // The callbacks capture this, so listeners_ holds their registrations and OnDestroy releases
    // them with the enemy.
    core::util::EventManager::AddListener(core::util::EventName::GameResume, listeners_, [this] { OnGameResume(); });
    core::util::EventManager::AddListener(core::util::EventName::CastleHealthDepleted, listeners_,
                                          [this] { OnCastleHealthDepleted(); });
    core::util::EventManager::AddListener(core::util::EventName::Revive, listeners_, [this] { Revive(); });
    core::util::EventManager::AddListener(core::util::EventName::ReviveWithLevelPenalty, listeners_,
                                          [this] { ReviveWithLevelPenalty(); });
    colliderContainer = core::util::Require(gameObject(), "Collider");
    rootNode = core::util::Require(gameObject(), "EnemyModels/Hips");
    fxReference = core::util::Require(gameObject(), "Collider/CoinBlastContainer");
    bossBuff = core::util::Require(gameObject(), "BossBuff");
}

void EnemyController::OnDestroy() { listeners_.Release(); }

void EnemyController::Start() { ResetEnemy(false); }

// With a packCount of 10, position 3 is an ordinary enemy and position 10 is the boss. While gd is
// null the answer is false.
bool EnemyController::IsBoss() const { return gd && gd->EnemySubLevel() == gd->staticData.enemyData.packCount; }

int EnemyController::CastleHealth() const { return gd ? gd->CastleHealth() : 0; }

void EnemyController::ResetEnemy(bool) {
    gd = GameDataController::Instance;
    if (!gd) return;
    immunityTimer = 0.0f;
    models = core::util::Require(gameObject(), "EnemyModels");
    animator = models.Get() ? models->GetComponent<Animator>() : nullptr;
    if (auto* follower = models.Get() ? models->GetComponent<SplineFollower>() : nullptr) {
        // ResetEnemy can run again on resume. A nonzero endListener_ means the follower already
        // has its listener; a second one would start two strikes at the end of the road.
        if (endListener_ == 0) endListener_ = follower->AddEndListener([this] { AnimateRandomHit(); });
    }
    RestartFollower(models.Get());
    // An interrupted boss fight has to go back through RestartWave before UpdateEnemy works out
    // the health, model and texts from the current position.
    ResetFromBossToMinion(IsBoss());
    UpdateEnemy();
    gd->Save(core::data::SaveMoment::WaveChanged);
}

void EnemyController::UpdateEnemy() {
    if (!gd) return;
    healthPoints = gd->CalculateEnemyHealthByCurrentLevel();
    ChangeEnemyModel();
    SetWaveText();
    UpdatePackText();
    gd->sessionData.curBossHp = healthPoints;
}

void EnemyController::SetWaveText() {
    if (Localize* wave = CurBossLevelText.Get()) wave->SetParameter("Num", gd->EnemyLevel());
}

// With failed false this only hides the hand. Otherwise the wave is restarted before SpawnRoutine
// starts, because the routine reads the position for its health, boss check and model.
void EnemyController::ResetFromBossToMinion(bool failed) {
    if (PointingHandPort* hand = FindPointingHand()) hand->HideHand();
    if (!failed || !gd) return;
    if (hooks.logWaveFailed) hooks.logWaveFailed(gd->sessionData.tapCount);
    gd->RestartWave();
    gd->Save(core::data::SaveMoment::WaveChanged);
    StartRoutine(SpawnRoutine(true));
}

std::string EnemyController::PackText() const {
    if (!gd) return {};
    if (IsBoss()) return "BOSS";
    return std::to_string(gd->EnemySubLevel()) + "/" + std::to_string(gd->staticData.enemyData.packCount);
}

void EnemyController::UpdatePackText() {
    ui::Label* pack = PackProgressText.Get();
    if (!pack) return;
    // "BOSS" is shown in the player's language; the wave position is plain numbers.
    if (IsBoss()) {
        Localize& text = Localize::On(*pack);
        if (text.Term() != "Boss") text.SetTerm("Boss");
        return;
    }
    if (auto* text = pack->gameObject().GetComponent<Localize>(); text && !text->Term().empty()) text->SetTerm("");
    pack->text = PackText();
}

void EnemyController::RestartFollower(GameObject* object) {
    if (!object) return;
    if (auto* follower = object->GetComponent<SplineFollower>()) follower->Restart();
}

void EnemyController::StopFollower(GameObject* object) {
    if (!object) return;
    if (auto* follower = object->GetComponent<SplineFollower>()) follower->follow = false;
}

void EnemyController::SetColliderEnabled(bool enabled) {
    if (GameObject* c = colliderContainer.Get())
        if (auto* box = c->GetComponent<Collider>()) box->SetEnabled(enabled);
}

void EnemyController::ChangeEnemyModel() {
    if (!gd) return;
    // Switching the old model off before choosing keeps a single body visible, and still works
    // when the same index comes up twice, since the chosen child is switched on afterwards.
    if (GameObject* current = activeModel.Get()) current->SetActive(false);
    GameObject* container = models.Get();
    if (!container) return;
    const bool boss = IsBoss();
    int index = 0;
    float scale = EnemyScale;
    float walkSpeed = 1.3f;
    if (boss) {
        // Bosses go through the 44 models in order and then start over: wave 1 gives index 0, wave
        // 44 gives 43 and wave 45 gives 0 again.
        index = BossModelIndex(gd->EnemyLevel());
        scale = BossScale;
        walkSpeed = 1.0f;
    } else {
        // The ordinary enemy's look follows the clock's milliseconds, as every enemy before it did.
        if (WallClock::Instance && Random::Instance) {
            // One millisecond is 10,000 ticks, so a count ending in 12,345,678 gives 1234 and then
            // a seed of 234. The generator is shared, so later draws such as the choice of hit
            // also follow from this seed.
            const int64_t ms = (WallClock::Instance->Now().Ticks() / 10'000) % 1000;
            Random::Instance->Seed(uint32_t(ms));
        }
        // The upper bound is exclusive. With 46 children the draw is 0 to 43, which leaves the
        // last two out; the lower limit of 1 keeps the range valid when there are hardly any
        // children.
        index = Random::Instance->Range(0, std::max(1, container->transform().childCount() - 2));
    }
    // Keeps a boss index within the models present: with 20 children, index 30 becomes 19.
    index = std::clamp(index, 0, std::max(0, container->transform().childCount() - 1));
    curAvatarIndex = index;
    container->transform().SetLocalScale(Vec3(scale));
    if (Animator* a = animator.Get()) a->SetFloat("WalkSpeed", walkSpeed);
    if (Transform* child = container->transform().GetChild(index)) {
        activeModel = &child->gameObject();
        child->gameObject().SetActive(true);
    }
    if (GameObject* avatar = CurAvatar.Get())
        if (auto* picture = core::util::RequireComponent<ui::Image>(*avatar, "Avatar"))
            if (hooks.showPortrait) hooks.showPortrait(*picture, index);
    if (Localize* name = EnemyNameText.Get()) name->SetTerm("EnemyName" + std::to_string(index));
    // Starting Walk from its beginning takes the animator out of the death or hit state, and
    // leaving Destroyed lets the new enemy be killed in its turn.
    if (Animator* a = animator.Get()) a->Play("Walk", 0, 0.0f);
    enemyState = EnemyState::Walking;
}

// Brings the next enemy to the start of the road. isCalled is true when no death came before it,
// as after a called boss, a left fight or a revival, and then no coins burst out.
Routine EnemyController::SpawnRoutine(bool isCalled) {
    RestartFollower(models.Get());
    SetColliderEnabled(true);
    healthPoints = gd->CalculateEnemyHealthByCurrentLevel();
    gd->sessionData.curBossHp = healthPoints;
    if (!isCalled) {
        if (ObjectPool* pool = ObjectPool::Instance) {
            if (GameObject* at = fxReference.Get()) {
                const bool bonus = gd->IsBonusAdEffectActive(core::data::BonusAdType::EnemyGold);
                pool->Get(bonus ? "CoinBlastBonusAdPool" : "CoinBlastPool", at->transform().position(),
                          at->transform().rotation());
            }
        }
    }
    const bool boss = IsBoss();
    if (boss) {
        core::util::EventManager::TriggerEvent(core::util::EventName::BossSpawned);
        if (GameObject* aura = bossBuff.Get()) {
            // The aura follows the road on its own follower, so it is restarted along with the
            // model to keep the two together.
            aura->SetActive(true);
            RestartFollower(aura);
        }
        // PlayerController::Shoot raises this count with each shot, so clearing it here makes the
        // wave's events report the boss fight alone.
        gd->sessionData.tapCount = 0;
    }
    if (GameObject* aura = bossBuff.Get()) aura->SetActive(boss);
    PlaySound(boss ? SfxType::BossSpawn : SfxType::EnemySpawn, 0.2f, 1.0f);
    // Until the next frame the old model, animation state and enemyState remain. After a death,
    // immunityTimer keeps CheckAnimState from paying for the same enemy again in that gap.
    co_await NextFrame();
    ChangeEnemyModel();
}

void EnemyController::Update() {
    if (!gd || !TutorialAtLeast(TutorialState::TapExplanation)) return;
    CheckAnimState();
    GameObject* c = colliderContainer.Get();
    if (GameObject* hips = rootNode.Get(); c && hips) {
        const Vec3 p = hips->transform().position();
        // The collider follows the hips along the ground, but its height stays at -3 whatever the
        // animation does with the body.
        c->transform().SetPosition({p.x, -3.0f, p.z});
    }
    immunityTimer = std::max(0.0f, immunityTimer - GameTime::Instance->deltaTime);
    const double hp = gd->sessionData.curBossHp;
    // A full health of zero would make the division meaningless, so the bar is shown empty then.
    if (ui::Image* bar = EnemyHealthBar.Get()) bar->fillAmount = healthPoints > 0.0 ? float(hp / healthPoints) : 0.0f;
    // The text is formatted only when the health changes. storedCurHp starts at -1, which differs
    // from any health of zero or more, so the first frame writes it too.
    if (hp != storedCurHp) {
        storedCurHp = hp;
        if (ui::Label* text = EnemyHealthText.Get()) text->text = NumericalFormatter::Format(hp);
    }
}

// Scales the viewport position by the canvas size: a body at (0.5, 0.6) on a 1080 by 1920 canvas
// gives (540, 1152). Without a canvas the size is 1 and the plain viewport fractions come back.
std::optional<Vec2> EnemyController::DamageTextPosition() {
    GameObject* c = colliderContainer.Get();
    if (!c) return std::nullopt;
    if (!camera_.Alive()) camera_ = Camera::Main(scene());
    Camera* cam = camera_.Get();
    if (!cam) return std::nullopt;
    const Vec3 v = cam->WorldToViewportPoint(c->transform().position());
    Vec2 size(1.0f);
    if (ui::RectTransform* canvas = CanvasTransform.Get()) size = canvas->size();
    return Vec2(v.x, v.y) * size;
}

// Acts only when the current animation is at its end and no transition is running. The order of
// the branches matters: a finished victory comes first, then a death, then a fallen castle, and
// only then another strike.
void EnemyController::CheckAnimState() {
    Animator* a = animator.Get();
    if (!a || a->IsInTransition(0)) return;
    const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    if (state.normalizedTime <= 0.99f) return;
    if (enemyState == EnemyState::Victorious) {
        // Idle stops the fallen-castle branch from starting the victory again while the castle's
        // health is still zero.
        enemyState = EnemyState::Idle;
        BattleScreensPort* screens = FindBattleScreens();
        // Without a defeat screen in the build nobody could revive the castle: revive with the
        // penalty the screen would give after its countdown.
        if (!screens || !screens->ShowDefeatScreen())
            core::util::EventManager::TriggerEvent(core::util::EventName::ReviveWithLevelPenalty);
    } else if (state.IsName("Death1") || state.IsName("Death2")) {
        if (immunityTimer <= 0.0f) EnemyDeath();
    } else if (enemyState != EnemyState::Idle && CastleHealth() <= 0) {
        enemyState = EnemyState::Victorious;
        a->SetTrigger("EnemyVictory");
    } else if (!state.IsName("Walk") && !state.IsName("EnemyVictory") && CastleHealth() >= 1) {
        // Walk is left out because the first strike comes from the follower's end listener; this
        // branch only chains further strikes once one has finished.
        AnimateRandomHit();
    }
}

// Called at the end of the road and after each finished strike. A Destroyed enemy is turned away,
// so a strike cannot replace its death animation.
void EnemyController::AnimateRandomHit() {
    if (!TutorialAtLeast(TutorialState::TapExplanation) || enemyState == EnemyState::Destroyed) return;
    Animator* a = animator.Get();
    if (!a) return;
    const int current = a->GetCurrentAnimatorStateInfo(0).shortNameHash;
    const bool walking = enemyState == EnemyState::Walking;
    int r = 0;
    // Never the same hit twice in a row: the trigger named after a hit leads to that hit's state.
    for (int tries = 0; tries < 64; ++tries) {
        // If FootTap is playing, index 1 is rejected and 0 or 2 is taken. The limit of 64 tries
        // bounds the loop; should it run out, the last draw is used.
        r = Random::Instance->Range(0, 3);
        const std::string_view trigger = walking ? WalkingHits[r] : StandingHits[r];
        if (Animator::StringToHash(trigger) != current && Animator::StringToHash(HitStates[r]) != current) break;
    }
    if (walking) enemyState = EnemyState::Hitting;
    a->SetTrigger(walking ? WalkingHits[r] : StandingHits[r]);
}

void EnemyController::AddText(FloatingTextKind kind, const std::string& text) {
    if (hooks.addFloatingText) hooks.addFloatingText(kind, text);
}

// Takes the bolt's damage, shows spark and number, and uses the bolt up. The hit that empties the
// health only starts the death animation; the gold waits for EnemyDeath.
void EnemyController::OnColliderContact(Collider& other) {
    ProjectileController* bolt = other.GetComponentInParent<ProjectileController>();
    if (!bolt || !gd) return;
    double& hp = gd->sessionData.curBossHp;
    const bool player = bolt->IsPlayer;
    if (player) {
        if (DpsMeterController* meter = DpsMeterController::Instance) meter->AddDamage(bolt->Damage);
        hp -= bolt->Damage;
    } else if (immunityTimer <= 0.0f) {
        // A ballista bolt landing within the immunity time still shows its spark and number but
        // takes no health, whereas a player's bolt counts at any time.
        hp -= bolt->Damage;
    }
    if (hp < 0.0) hp = 0.0;

    if (ObjectPool* pool = ObjectPool::Instance) {
        const Vec3 b = bolt->transform().position();
        const float z = colliderContainer.Get() ? colliderContainer->transform().position().z : b.z;
        Random& sparks = Random::ForEffects();
        const Vec3 at{b.x + sparks.Range(-0.5f, 0.5f), b.y + sparks.Range(-0.5f, 0.5f), z - 5.0f};
        if (GameObject* fx = pool->Get("HitParticlePool", at, math::Euler({0.0f, 180.0f, 0.0f}))) {
            float scale = 1.0f;
            // The weapon boost is tested first, so with both boosts running a tap's spark has
            // scale 3 and not 5.
            if (gd->IsBonusAdEffectActive(core::data::BonusAdType::WeaponDamage)) scale = 3.0f;
            else if (player && gd->IsBonusAdEffectActive(core::data::BonusAdType::TapDamage)) scale = 5.0f;
            fx->transform().SetLocalScale(Vec3(scale));
        }
    }
    AddText(player ? FloatingTextKind::Player : FloatingTextKind::Weapon, NumericalFormatter::Format(bolt->Damage));

    // The Destroyed test lets further bolts strike the falling body without triggering a second
    // death.
    if (hp <= 0.0 && enemyState != EnemyState::Destroyed) {
        hp = 0.0;
        enemyState = EnemyState::Destroyed;
        if (Animator* a = animator.Get()) a->SetTrigger(Random::Instance->Value() > 0.5f ? "Death1" : "Death2");
        StopFollower(models.Get());
        StopFollower(bossBuff.Get());
    }

    GameObject& boltObject = bolt->gameObject();
    // Player bolts from the pool go back for reuse; other bolts are destroyed.
    if (player && ObjectPool::Instance && ObjectPool::Instance->IsPooled(boltObject))
        ObjectPool::Instance->Return(boltObject);
    else scene().Destroy(boltObject);
}

void EnemyController::EnemyDeath() {
    gd->sessionData.curBossHp = 0.0;
    // Set before the spawn starts, because the finished death state is still current on the next
    // check and would otherwise lead here again.
    immunityTimer = ImmunityAfterDeath;
    // Gold and its GoldFlow are settled before EnemyDefeated and PassWave, so they belong to the
    // enemy that died and not to its successor.
    const double gold = gd->CalculateEnemyGold(gd->EnemyLevel(), gd->EnemySubLevel(), true);
    AddText(FloatingTextKind::Gold, fmt::format("+{}", NumericalFormatter::Format(gold)));
    gd->UpdateGold(gold, IsBoss() ? GoldFlow::Bosses : GoldFlow::Enemies);
    const bool bossDefeated = gd->EnemyDefeated();
    UpdatePackText();
    if (bossDefeated) {
        if (PlayerLevelHelper* levels = PlayerLevelHelper::Instance) levels->GainBossXp(gd->EnemyLevel());
        if (hooks.logWavePassed) hooks.logWavePassed(gd->sessionData.tapCount);
        gd->PassWave();
        UpdatePackText();
        SetWaveText();
    }
    StartRoutine(SpawnRoutine(false));
}

void EnemyController::OnCallBossClicked() {
    if (!gd) return;
    gd->StartBossFight();
    UpdatePackText();
    StartRoutine(SpawnRoutine(true));
}

void EnemyController::OnLeaveFightClicked() {
    ResetFromBossToMinion(true);
    UpdatePackText();
}

// Bolts stop touching the enemy during its victory; SpawnRoutine switches the collider on again.
void EnemyController::OnCastleHealthDepleted() { SetColliderEnabled(false); }

// Passes true whichever enemy was on the field, so a castle lost to an ordinary enemy also counts
// as a failed wave. The castle's health is reset last, once the enemy is back at the start.
void EnemyController::Revive() {
    if (!gd) return;
    gd->RestartWave();
    ResetFromBossToMinion(true);
    UpdateEnemy();
    core::util::EventManager::TriggerEvent(core::util::EventName::ResetCastleHealth);
}

void EnemyController::ReviveWithLevelPenalty() {
    if (!gd) return;
    // The fall back comes first so that Revive restarts the lower wave and takes its health from
    // there.
    gd->FallBackWaves(3);
    Revive();
}

void EnemyController::OnGameResume() {
    // Without offline earnings the fight simply goes on after a resume; with them the enemy starts
    // over, and a boss fight counts as lost.
    if (gd && gd->sessionData.offlineEarnings > 0.0) ResetEnemy(false);
}

} // namespace orrivex::battle
