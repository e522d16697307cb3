/*
 * Runs a turn of the wheel from payment to claim. OnEnable builds the weights and slices from the
 * same reward list, and a button handler pays for the turn and calls StartSpinning, which draws
 * the reward before anything moves. SpinTheWheel then animates towards that result and swaps to
 * the claim face, and the claim button pays and swaps back. The spinning flag ties these steps
 * together: it blocks new turns and claims, and tells OnDisable that a drawn reward is still owed.
 */
#include "screens/progress/DailySpinScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/StaticData.h"
#include "core/rules/RewardManager.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/ScreenTexts.h"

#include <algorithm>
#include <cmath>

namespace orrivex::screens {

using core::GameDataController;
using core::NumericalFormatter;
using core::RewardManager;
using services::SfxType;

using namespace engine;
using core::data::RewardType;

namespace {

// Fixed lean about the x axis. SetWheelAngle writes it together with the turn about z, so changing
// z leaves the lean alone.
constexpr float WheelTilt = 45.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetInteractable(const Ref<GameButton>& button, bool on) {
    if (GameButton* b = button.Get()) b->SetInteractable(on);
}

void SetClosable(bool closable) {
    if (ScreenManager* manager = ScreenManager::Instance) manager->ScreenClosable = closable;
}

// Fast at first, settling gently: the wheel's default when the scene gives no curve.
float EaseOutCubic(float t) {
    // The clamp keeps the result within 0 to 1 if t overshoots. Halfway through the time, 1 - 0.5
    // cubed gives 0.875 of the angle.
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

} // namespace

// With weights 0.5, 0.3 and 0.2 and v = 0.6 the running sums are 0.5 and 0.8, so index 1 is drawn.
// The weights are not normalised here, so they act as true shares only if their total matches the
// range of v. An empty table gives 0, which is not a valid index, so the caller must rule out an
// empty list itself.
int DailySpinScreenController::WeightedDraw(std::span<const float> weights, float v) {
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= v) return int(i);
    }
    return weights.empty() ? 0 : int(weights.size()) - 1;
}

bool DailySpinScreenController::FreeSpinAvailable() const {
    GameDataController* gd = GameDataController::Instance;
    return gd && IsBeforeNow(gd->SpinResetTime());
}

// The angle is kept in wheelAngle_ as well as on the transform, so SpinTheWheel can measure travel
// over several full turns without reading back Euler angles.
void DailySpinScreenController::SetWheelAngle(float z) {
    wheelAngle_ = z;
    if (GameObject* w = wheel.Get()) w->transform().SetLocalEulerAngles(Vec3(WheelTilt, 0.0f, z));
}

void DailySpinScreenController::BuildSlices() {
    GameDataController* gd = GameDataController::Instance;
    GameObject* w = wheel.Get();
    if (!gd || !w) return;
    // A copy of the child list, because detaching a slice changes the wheel's own list during the
    // loop. Detaching also takes the old slices off the wheel at once, whenever the destruction
    // itself happens.
    const std::vector<Transform*> old = w->transform().children();
    for (Transform* slice : old) {
        slice->SetParent(nullptr, false);
        scene().Destroy(slice->gameObject());
    }
    if (!sliceTemplate) return;
    const auto& rewards = gd->staticData.spinRewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const core::data::SpinRewardData& r = rewards[i];
        // Slices run downwards in angle from 22.5: with eight of them, slice 0 sits at 22.5
        // degrees and slice 2 at -67.5. The stopping angle in StartSpinning relies on this layout,
        // so the two must change together.
        GameObject& slice = scene().Instantiate(sliceTemplate, w);
        // The slices lie in the wheel's plane; the wheel carries the tilt.
        slice.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 22.5f - anglePerItem * float(i)));
        if (auto* label = slice.GetComponentInChildren<ui::Label>(true)) {
            switch (r.typeId) {
            case RewardType::Speed: SetTerm(*label, "Speed", true); break;
            case RewardType::Gold:
                label->text = NumericalFormatter::Format(
                    RewardManager::Instance ? RewardManager::Instance->GetRewardAmount(r.amount, -1) : r.amount);
                break;
            case RewardType::Crystal: label->text = PlainNumber(r.amount); break;
            case RewardType::LuckySpin: label->text.clear(); break; // the picture says it
            }
        }
        if (GameObject* gift = core::util::Require(slice, "GiftVisual"))
            if (auto* image = gift->GetComponent<ui::Image>()) {
                image->sprite = ScreenSprite(RewardSpriteName(r));
                image->preserveAspect = true;
            }
    }
}

void DailySpinScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    GameDataController* gd = GameDataController::Instance;
    if (!wheel.Get()) wheel = core::util::Require(gameObject(), "SpinModeContainer/Spinner/Wheel");
    // Rebuilt in the order of spinRewards, since the index drawn from this table is used directly
    // to pick the reward and its slice.
    rewardWeightTable.clear();
    if (gd)
        for (const auto& r : gd->staticData.spinRewards) rewardWeightTable.push_back(r.weight);
    spinning = false;
    // Must be set before BuildSlices, which places the slices by it. Eight rewards give 360 / 8 =
    // 45 degrees each.
    anglePerItem = rewardWeightTable.empty() ? 45.0f : 360.0f / float(rewardWeightTable.size());
    if (GameButton* crystal = SpinWithCrystalButton.Get())
        if (auto* label = crystal->GetComponentInChildren<ui::Label>(true); label && gd)
            label->text = std::to_string(gd->staticData.hardCurrencyData.dailySpinCost);
    BuildSlices();
    SetInteractable(SpinButton, true);
    SetInteractable(SpinWithCrystalButton, true);
    // ShowClaimFace and the claim button both pass this level on, so the gold shown and the gold
    // claimed are worked out from the same level even if the enemy level moves on meanwhile.
    enemyLevelSnapshot = gd ? gd->EnemyLevel() : -1;
}

void DailySpinScreenController::Update() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    // Checked every frame because the free turn can fall due while the screen is open. The crystal
    // button is not handled here; ShowSpinFace turns it back on after a turn.
    SetInteractable(SpinButton, !spinning && (gd->BonusSpinCount() > 0 || FreeSpinAvailable()));
}

void DailySpinScreenController::OnDisable() {
    if (spinning) {
        // The player leaves mid-turn (another screen took over): the drawn reward is still theirs,
        // and the screens must become closable again.
        if (reward && RewardManager::Instance) RewardManager::Instance->ClaimReward(*reward, false, -1);
        SetClosable(true);
    }
    // The next opening starts from an untilted angle about z, and with the flag cleared its
    // buttons respond again.
    SetWheelAngle(0.0f);
    spinning = false;
}

void DailySpinScreenController::OnSpinButtonPressed() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd || spinning) return;
    // The free turn is used up first, so bonus turns are spent only while no free one is
    // available. UseBonusSpin reports whether there was one to take.
    if (FreeSpinAvailable()) {
        gd->UseFreeDailySpin();
    } else if (!gd->UseBonusSpin()) {
        return;
    }
    StartSpinning();
}

void DailySpinScreenController::OnSpinWithCrystalButtonPressed() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd || spinning) return;
    const int cost = gd->staticData.hardCurrencyData.dailySpinCost;
    // Too few crystals opens the store on its crystal tab and charges nothing; a balance equal to
    // the cost is enough.
    if (gd->PlayerCrystals() < cost) {
        if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance)
            opener->ShowCurrencyStoreScreenWithCrystalTab();
        return;
    }
    LogScreenEvent("spinWithCrystal");
    gd->UpdateCrystal(-cost);
    StartSpinning();
}

void DailySpinScreenController::StartSpinning() {
    GameDataController* gd = GameDataController::Instance;
    SetInteractable(SpinButton, false);
    SetInteractable(SpinWithCrystalButton, false);
    // Both button handlers take the payment before calling this method, so the save is made with
    // the turn already spent.
    if (gd) gd->Save(core::data::SaveMoment::SpinTaken);
    if (spinning || !gd || gd->staticData.spinRewards.empty()) return;
    Random& random = *Random::Instance;
    // Gives 4 or 5, used both as the number of full turns and, doubled, as the duration of 8 or 10
    // seconds.
    randomTime = random.Range(4, 6);
    itemNumber = WeightedDraw(rewardWeightTable, random.Value());
    const float r = random.Value();
    reward = gd->staticData.spinRewards[size_t(itemNumber)];
    const float count = float(gd->staticData.spinRewards.size());
    // Example with eight slices, item 2, r = 0.5 and four turns: 22.5 + 1440 + 45 * 6 = 1732.5.
    // The wheel stops at -1732.5, which equals 67.5, and cancels the slice's own -67.5, leaving it
    // centred at the top. Other values of r shift the stop by up to half a slice either way, so
    // the drawn slice stays the one at the top.
    const float angle = r * anglePerItem + float(randomTime) * 360.0f + anglePerItem * (count - float(itemNumber));
    StartRoutine(SpinTheWheel(2.0f * float(randomTime), angle));
}

Routine DailySpinScreenController::SpinTheWheel(float duration, float totalAngle) {
    spinning = true;
    SetClosable(false);
    LogScreenEvent("dailySpinUsed");
    float t = 0.0f;
    const float start = wheelAngle_;
    EasingCurve curve = EaseOutCubic;
    if (!AnimationCurves.empty())
        curve = AnimationCurves[size_t(Random::Instance->Range(0, int(AnimationCurves.size())))];
    float tick = 0.0f;
    while (t < duration) {
        const float previous = wheelAngle_;
        SetWheelAngle(start - (start + totalAngle) * curve(t / duration));
        // Sums the distance travelled, whichever way the curve moves, and sounds a tick after more
        // than 45 degrees. Starting again from zero limits it to one tick per frame, however fast
        // the wheel is.
        tick += std::fabs(wheelAngle_ - previous);
        if (tick > 45.0f) {
            tick = 0.0f;
            PlaySound(SfxType::Spin, 0.2f);
        }
        t += GameTime::Instance->deltaTime;
        co_await NextFrame();
    }
    // The loop ends once t reaches the duration, without drawing that last point, so the exact
    // stopping angle is set here. It also holds if a scene curve does not end at 1.
    SetWheelAngle(-totalAngle);
    co_await WaitSeconds{1.2f};

    PlaySound(SfxType::Reward, 0.3f);
    ShowClaimFace();
    GameObject* pop = RewardVisualContainer.Get();
    float s = 0.0f;
    // Shrunk to nothing before the next frame, then grown at 5 per second, which takes 0.2
    // seconds.
    if (pop) pop->transform().SetLocalScale(Vec3(0.0f));
    while (pop && s < 1.0f) {
        s = std::min(s + 5.0f * GameTime::Instance->deltaTime, 1.0f);
        pop->transform().SetLocalScale(Vec3(s));
        co_await NextFrame();
    }
    // Cleared only after the picture has grown in, so a claim pressed during that animation is
    // ignored by OnClaimRewardButtonClicked.
    spinning = false;
    SetClosable(true);
    SetInteractable(SpinButton, true);
}

void DailySpinScreenController::ShowClaimFace() {
    if (ui::Label* text = RewardText.Get(); text && reward) {
        switch (reward->typeId) {
        case RewardType::Gold: {
            const double gold = RewardManager::Instance
                                    ? RewardManager::Instance->GetRewardAmount(reward->amount, enemyLevelSnapshot)
                                    : reward->amount;
            text->text = NumericalFormatter::Format(gold) + " " + Translate("Coins");
            break;
        }
        case RewardType::Crystal: text->text = PlainNumber(reward->amount) + " " + Translate("Crystal"); break;
        case RewardType::Speed: text->text = Translate("Speed"); break;
        case RewardType::LuckySpin: text->text = Translate("DailyRewardLuckySpin"); break;
        }
    }
    if (ui::Image* visual = RewardVisual.Get(); visual && reward) {
        visual->sprite = ScreenSprite(RewardSpriteName(*reward));
        visual->preserveAspect = true;
    }
    Show(ClaimRewardModeContainer, true);
    Show(SpinModeContainer, false);
}

void DailySpinScreenController::ShowSpinFace() {
    GameDataController* gd = GameDataController::Instance;
    Show(ClaimRewardModeContainer, false);
    Show(SpinModeContainer, true);
    SetInteractable(SpinButton, gd && (gd->BonusSpinCount() > 0 || FreeSpinAvailable()));
    SetInteractable(SpinWithCrystalButton, true);
}

void DailySpinScreenController::OnClaimRewardButtonClicked() {
    if (spinning) return;
    if (reward && RewardManager::Instance) RewardManager::Instance->ClaimReward(*reward, false, enemyLevelSnapshot);
    // Emptying the reward makes a second press pay nothing.
    reward.reset();
    ShowSpinFace();
}

} // namespace orrivex::screens
