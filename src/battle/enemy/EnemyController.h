// The one enemy on the battlefield: walks the road to the castle, takes bolts, dies and pays gold, and
// is replaced by the next one at the start of the road. Waves of `packCount` enemies end in a boss,
// whose death gives experience and starts the next wave. At the wall it strikes the castle until it
// dies or the castle falls; a fallen castle ends in its victory and the defeat screen. A lost, left or
// interrupted boss fight goes back to the first enemy of the wave; call boss brings the boss at once.
// On the object tagged "Enemy".
#pragma once

#include "core/game/BattlefieldPort.h"
#include "core/rules/AnalyticsEventHook.h"
#include "core/util/ListenerOwner.h"
#include "engine/Component.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace orrivex::engine {
class Animator;
class Camera;
class Collider;
class Localize;
namespace ui {
class Image;
class Label;
class RectTransform;
} // namespace ui
} // namespace orrivex::engine

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::EnemyPort;
using core::GameDataController;

enum class EnemyState : int { Walking = 0, Hitting = 1, Destroyed = 2, Victorious = 3, Idle = 4 };

// The three floating-text streams over the enemy.
enum class FloatingTextKind { Gold, Player, Weapon };

class EnemyController : public engine::Component, public EnemyPort {
public:
    static constexpr float BossScale = 13.0f;
    static constexpr float EnemyScale = 10.0f;
    static constexpr int TotalModelCount = 44;
    static constexpr float ImmunityAfterDeath = 0.2f;

    // What the enemy shows on the interface, which lives in a part built on top of it; unset hooks
    // do nothing.
    struct Hooks {
        // The wave's analytics events ("wavePassed", "waveFailed"), with the taps counted since the
        // boss appeared.
        std::function<void(int tapCount)> logWavePassed;
        std::function<void(int tapCount)> logWaveFailed;
        std::function<void(FloatingTextKind, const std::string&)> addFloatingText;
        // The portrait of the model with this index (pictures are numbered from 1).
        std::function<void(engine::ui::Image& avatar, int modelIndex)> showPortrait;
    };
    Hooks hooks;

    // Where the player's and the ballistas' damage numbers appear, in interface units: over the
    // enemy's body as the camera sees it now. Worked out when a number appears rather than every
    // frame. Nothing without the body or a camera.
    std::optional<engine::Vec2> DamageTextPosition();

    double healthPoints = 0.0;
    double storedCurHp = -1.0;
    float immunityTimer = 0.0f;
    int curAvatarIndex = -1;
    EnemyState enemyState = EnemyState::Walking;
    GameDataController* gd = nullptr;

    engine::Ref<engine::GameObject> models;
    engine::Ref<engine::GameObject> activeModel;
    engine::Ref<engine::GameObject> colliderContainer;
    engine::Ref<engine::GameObject> rootNode;
    engine::Ref<engine::GameObject> fxReference;
    engine::Ref<engine::GameObject> bossBuff;
    engine::Ref<engine::Animator> animator;

    // Interface fields, as a scene file would set them.
    engine::Ref<engine::GameObject> CurAvatar;
    engine::Ref<engine::ui::Image> EnemyHealthBar;
    engine::Ref<engine::ui::RectTransform> CanvasTransform;
    engine::Ref<engine::Localize> CurBossLevelText;
    engine::Ref<engine::ui::Label> EnemyHealthText;
    engine::Ref<engine::Localize> EnemyNameText;
    engine::Ref<engine::ui::Label> PackProgressText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetEnemy(bool prestige) override;
    void UpdateEnemy();
    void OnCallBossClicked();
    void OnLeaveFightClicked();
    void AnimateRandomHit();
    // The trigger contact of the enemy's collider ("Collider" relays it here).
    void OnColliderContact(engine::Collider& other);

    bool IsBoss() const;
    // "BOSS", or "3/10".
    std::string PackText() const;
    // The model a wave's boss wears.
    static int BossModelIndex(int enemyLevel) { return std::max(0, (enemyLevel - 1) % TotalModelCount); }

private:
    void ResetFromBossToMinion(bool failed);
    void ChangeEnemyModel();
    void CheckAnimState();
    void EnemyDeath();
    void OnCastleHealthDepleted();
    void Revive();
    void ReviveWithLevelPenalty();
    void OnGameResume();
    void UpdatePackText();
    void SetWaveText();
    void RestartFollower(engine::GameObject* object);
    void StopFollower(engine::GameObject* object);
    void SetColliderEnabled(bool enabled);
    void AddText(FloatingTextKind kind, const std::string& text);
    int CastleHealth() const;
    engine::Routine SpawnRoutine(bool isCalled);

    core::util::ListenerOwner listeners_;
    int endListener_ = 0;
    engine::Ref<engine::Camera> camera_;
};

} // namespace orrivex::battle
