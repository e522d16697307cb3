// One boost button of the bonus panel. While shown it pulses and its ring (the image of its own
// object, filled radially) empties over DisappearDuration, after which it hides itself. Pressing it
// grants its boost for 20 s, replacing any boost that is running.
#pragma once

#include "core/data/BonusAdType.h"
#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

#include <string>

namespace orrivex::services {

using core::AnalyticsEventHook;

class BonusAdButtonController : public engine::Component {
public:
    static constexpr float BoostDuration = 20.0f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSpeed = 3.0f;

    struct Hooks {
        AnalyticsEventHook logEvent;
    };

    Hooks hooks;
    core::data::BonusAdType BonusAdType = core::data::BonusAdType::WeaponDamage;
    float DisappearDuration = 20.0f;
    engine::RoutineHandle animRoutine;
    engine::Ref<engine::ui::Image> radialFillImage;
    float disappearTimer = 0.0f;

    // "weapondamageVipRewarded", "tapdamageVipRewarded", "enemygoldVipRewarded".
    static std::string RewardedEventName(core::data::BonusAdType type);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnBonusAdButtonClicked();

private:
    engine::Routine PulseRoutine();
    engine::Routine ScaleRoutine(float target, bool up, float speed);
    void SetScale(float s);
};

} // namespace orrivex::services
