// The lucky wheel: eight rewards on a wheel, one free turn every 24 hours, extra turns from rewards,
// and turns bought with crystals. A turn draws its slice by weight, spins the wheel for 8 or 10 s on
// one of the scene's easing curves so that the slice comes to rest at the top, then shows the reward
// to claim. Nothing closes the screen while the wheel turns; a turn cut short still pays.
#pragma once

#include "core/data/RewardData.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orrivex::screens {

class DailySpinScreenController : public BaseScreenController {
public:
    // Maps the share of the turn's time (0 to 1) to the share of its angle (0 to 1).
    using EasingCurve = std::function<float(float)>;

    engine::Ref<engine::GameObject> wheel; // "SpinModeContainer/Spinner/Wheel"; the slices are its children
    engine::Template sliceTemplate;
    std::vector<float> rewardWeightTable;
    float anglePerItem = 45.0f;
    std::vector<EasingCurve> AnimationCurves;
    int itemNumber = 0;
    std::optional<core::data::SpinRewardData> reward;
    int randomTime = 4;
    bool spinning = false;
    int enemyLevelSnapshot = -1;

    engine::Ref<GameButton> SpinButton;
    engine::Ref<GameButton> SpinWithCrystalButton;
    engine::Ref<engine::GameObject> SpinModeContainer;
    engine::Ref<engine::GameObject> ClaimRewardModeContainer;
    engine::Ref<engine::ui::Label> RewardText;
    engine::Ref<engine::ui::Image> RewardVisual;
    engine::Ref<engine::GameObject> RewardVisualContainer;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnSpinButtonPressed();
    void OnSpinWithCrystalButtonPressed();
    void OnClaimRewardButtonClicked();

    // The first index whose running sum of weights reaches v; the last one when rounding leaves the
    // sum short of v.
    static int WeightedDraw(std::span<const float> weights, float v);
    // The wheel's angle about its axis, as last set.
    float WheelAngle() const { return wheelAngle_; }
    bool FreeSpinAvailable() const;

private:
    void StartSpinning();
    engine::Routine SpinTheWheel(float duration, float totalAngle);
    void SetWheelAngle(float z);
    void BuildSlices();
    void ShowClaimFace();
    void ShowSpinFace();

    float wheelAngle_ = 0.0f;
};

} // namespace orrivex::screens
