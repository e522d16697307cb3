// A gift chest floating across the sky: a tap before it leaves shrinks it away and opens the claim
// screen with a gold reward worth one and a quarter boss kills. One that nobody taps is gone once it
// has flown to within five units of its goal. It can be collected only once.
#pragma once

#include "engine/Component.h"

namespace orrivex::battle {

class GiftChestController : public engine::Component {
public:
    static constexpr engine::Vec3 _target{29.9f, 20.0f, 32.1f};
    static constexpr float Speed = 3.0f;
    static constexpr float MissMargin = 5.0f;
    static constexpr double RewardAmount = 1.25;
    static constexpr int RewardPicture = 2;

    engine::Ref<engine::GameObject> container;
    engine::RoutineHandle moveRoutine;
    bool given = false;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

private:
    engine::Routine FlightRoutine();
    engine::Routine GiveRoutine();
    void LogEvent(const std::string& name) const;
};

} // namespace orrivex::battle
