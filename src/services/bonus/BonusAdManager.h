// The bonus panel on the main screen's right edge. Once the main tutorial is over (and InitialDelay
// later) it offers one random boost button at a time: the button slides in, stays until it is pressed
// or its time runs out, and the next offer comes 30, 45 or 90 s later by the player's group in the
// "adBonusInterval" test. Players in a non-zero "adBonusOnBoss" group also get an offer at once when a
// boss appears. It also counts the running boost down each frame. Offers and boosts are session state;
// every wait runs on the game clock.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <vector>

namespace orrivex::services {

class BonusAdManager : public engine::Component {
public:
    static constexpr float SlideInX = 270.0f;
    static constexpr float RestX = -30.0f;
    static constexpr float SlideSpeed = 600.0f;

    struct Hooks {
        // The player's groups in the two A/B tests; unset reads as group 0.
        std::function<int()> adBonusIntervalGroup;
        std::function<int()> adBonusOnBossGroup;
    };

    Hooks hooks;
    std::vector<engine::Ref<engine::GameObject>> bonusAdButtons;
    engine::Ref<engine::ui::RectTransform> animRoot;
    engine::RoutineHandle showAdBonusRoutine;
    float InitialDelay = 20.0f;

    // The wait after an offer ends, by the "adBonusInterval" group.
    static float IntervalForGroup(int group);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBossSpawned();

private:
    engine::Routine StartUpRoutine();
    void StartOfferRoutine();
    engine::Routine OfferRoutine();
    engine::Routine SlideInRoutine(engine::Ref<engine::GameObject> button);
    void SetAnimRootX(float x);

    core::util::ListenerOwner listeners_;
    engine::RoutineHandle slideRoutine_;
    bool buttonsCollected_ = false;
};

} // namespace orrivex::services
