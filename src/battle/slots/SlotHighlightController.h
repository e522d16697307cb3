// The pulsing glow of a slot while a ballista is dragged: the alpha of its own material falls to 0 and
// rises to 1 again, about once a second, for as long as the highlight is shown. It keeps the alpha it
// had when hidden and carries on from there next time.
#pragma once

#include "engine/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace orrivex::battle {

class SlotHighlightController : public engine::Component {
public:
    static constexpr float FadeSpeed = 2.0f;

    std::shared_ptr<engine::Material> material;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine PulseRoutine();
};

} // namespace orrivex::battle
