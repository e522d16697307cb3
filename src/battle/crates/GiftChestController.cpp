/*
 * Moves the chest toward a fixed point and ends it in one of two ways. FlightRoutine, started in
 * Awake, steps it along and removes it as missed near the goal. An accepted tap stops that routine
 * and starts GiveRoutine, which swells and shrinks the chest before it opens the claim screen.
 */
#include "battle/crates/GiftChestController.h"

#include "battle/slots/LevelGenerator.h"
#include "core/data/RewardData.h"
#include "core/rules/CorePorts.h"
#include "core/util/PortLookup.h"
#include "core/util/SceneLookup.h"
#include "core/util/Utils.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"

#include <cmath>

namespace orrivex::battle {

using core::CoreScreensPort;
using core::Utils;

using namespace engine;

void GiftChestController::Awake() {
    container = core::util::Require(gameObject(), "Container");
    moveRoutine = StartRoutine(FlightRoutine());
}

void GiftChestController::LogEvent(const std::string& name) const {
    if (GameObject* controller = scene().FindWithTag("GameController"))
        if (auto* levels = controller->GetComponent<LevelGenerator>()) levels->LogEvent(name);
}

Routine GiftChestController::FlightRoutine() {
    while (true) {
        // Only x decides a miss: 29.9 less the margin of 5 means the chest goes once its x reaches
        // 24.9.
        if (transform().position().x >= _target.x - MissMargin) {
            LogEvent("giftChestMissed");
            scene().Destroy(gameObject());
            co_return;
        }
        co_await NextFixedStep();
        const GameTime& time = *GameTime::Instance;
        const float step = time.fixedDeltaTime;
        const Vec3 p = transform().position();
        const Vec3 toTarget = _target - p;
        const float distance = glm::length(toTarget);
        const float move = Speed * step;
        // A step that would overshoot lands on the target instead, and a zero distance never
        // reaches the division.
        transform().SetPosition(distance <= move || distance <= 0.0f ? _target : p + toTarget / distance * move);
        if (GameObject* c = container.Get()) {
            const Vec3 cp = c->transform().position();
            // Only the container bobs, so the sway does not disturb the straight path worked out
            // for the chest itself.
            c->transform().SetPosition({cp.x, cp.y + std::sin(time.time) * step, cp.z});
        }
    }
}

void GiftChestController::OnPointerDown(const PointerEvent&) {
    if (Utils::IsTouchOverUi() || given) return;
    given = true;
    // Without this stop the flight could still remove the chest as missed while it is shrinking.
    StopRoutine(moveRoutine);
    StartRoutine(GiveRoutine());
}

Routine GiftChestController::GiveRoutine() {
    float c = transform().localScale().x;
    // From a scale of 1 the swelling takes about 0.1 seconds and the shrinking about 0.15.
    while (c < 1.5f) {
        c += 5.0f * GameTime::Instance->deltaTime;
        transform().SetLocalScale(Vec3(c));
        co_await NextFrame();
    }
    while (c > 0.0f) {
        c = std::max(0.0f, c - 10.0f * GameTime::Instance->deltaTime);
        transform().SetLocalScale(Vec3(c));
        co_await NextFrame();
    }
    core::data::RewardData reward;
    reward.typeId = core::data::RewardType::Gold;
    reward.amount = RewardAmount;
    reward.subTypeId = RewardPicture;
    if (auto* screens = core::util::FindPortInScene<CoreScreensPort>()) screens->ShowClaimRewardScreen(reward, true);
    scene().Destroy(gameObject());
}

} // namespace orrivex::battle
