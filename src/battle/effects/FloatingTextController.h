// A damage or gold number that drifts away from where it appeared, speeding up as it goes, fades out and
// removes itself once it has travelled 400 units up or down.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace orrivex::battle {

enum class TextHorizontalDirection : int { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalDirection : int { Down = 0, Up = 1 };

class FloatingTextController : public engine::Component {
public:
    TextHorizontalDirection HorizontalDirection = TextHorizontalDirection::Center;
    TextVerticalDirection VerticalDirection = TextVerticalDirection::Up;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float startSpeedX = 200.0f;
    float startSpeedY = 200.0f;
    float horizontalCoef = 0.0f;
    float verticalCoef = 1.0f;
    float totalDeltaY = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace orrivex::battle
