#include "battle/effects/DpsMeterController.h"

#include "core/data/GameDataController.h"
#include "core/rules/Economy.h"
#include "core/util/NumericalFormatter.h"
#include "engine/GameTime.h"

namespace orrivex::battle {

using core::Economy;
using core::GameDataController;
using core::NumericalFormatter;

void DpsMeterController::Start() {
    timeLeft = Interval;
    gd = GameDataController::Instance;
}

void DpsMeterController::Update() {
    timeLeft -= engine::GameTime::Instance->deltaTime;
    // A little slack, so that sixty frames of a sixtieth make a second despite rounding.
    if (timeLeft > 1e-4f) return;
    const double ballistas = Economy::Instance ? double(Economy::Instance->GetTotalWeaponDps()) : 0.0;
    if (engine::ui::Label* text = DpsMeterText.Get()) text->text = NumericalFormatter::Format(accumDps + ballistas);
    timeLeft = Interval;
    accumDps = 0.0;
}

} // namespace orrivex::battle
