// The castle's health: every blow of the enemy at the wall takes a boss's or a minion's damage, one
// point comes back every regeneration interval, and a colour bar shows it. At zero or below the castle
// is lost ("CastleHealthDepleted") until a revive fills it again ("ResetCastleHealth"). The first time
// it falls to half, the damage lesson of the tutorial opens.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace orrivex::engine::ui {
class Image;
}

namespace orrivex::battle {

class CastleController : public engine::Component {
public:
    static constexpr float RedThreshold = 0.34f;
    static constexpr float YellowThreshold = 0.67f;
    static constexpr int RegenerationAmount = 1;

    float regenerationTimer = 0.0f;
    engine::Ref<engine::ui::Image> CastleHealthProgressFill;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ResetCastleHealth();
    void DecreaseCastleHealth();
    void UpdateCastleHealth(int delta);
    static engine::ui::Color BarColor(float fill);

private:
    core::util::ListenerOwner listeners_;
};

} // namespace orrivex::battle
