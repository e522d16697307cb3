// Binds the battlefield to the heads-up display at the first frame, once the interface has been built:
// the enemy's panel (portrait, name, health bar and number, wave and pack position) and its three
// streams of floating numbers, the castle's health bar, and the call-boss and leave-fight buttons.
#pragma once

#include "engine/Component.h"

#include <functional>

namespace orrivex::scene {

class BattlefieldInterfaceBinder : public engine::Component {
public:
    // Floating numbers waiting to be shown beyond this are dropped, oldest first: with many ballistas
    // firing, more numbers arrive than the stream can show, and the backlog would only grow.
    static constexpr size_t MaxPendingTexts = 6;

    // The enemy's wave events, handed on as they are.
    std::function<void(int tapCount)> logWavePassed;
    std::function<void(int tapCount)> logWaveFailed;

    void Start() override;
};

} // namespace orrivex::scene
