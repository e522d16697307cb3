/*
 * Keeps the badge current by polling instead of listening for events: enabling the button starts a
 * coroutine that recounts the session's achievements, shows the badge only for a count above zero
 * and writes the number into its label.
 */
#include "screens/progress/AchievementsButtonController.h"

#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "core/util/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

void AchievementsButtonController::Awake() {
    // The scene may still hand over its own badge after creation; Start looks for the default one.
    if (!countBg.Get()) countBg = core::util::Optional(gameObject(), "CountBg");
    // Hidden until the first count is known.
    if (GameObject* badge = countBg.Get()) badge->SetActive(false);
}

void AchievementsButtonController::Start() {
    if (!countBg.Get()) countBg = core::util::Require(gameObject(), "CountBg");
}

void AchievementsButtonController::OnEnable() { StartRoutine(BadgeRoutine()); }

// Gives 0 without a data controller, and passes over achievements that have no persistent data.
int AchievementsButtonController::ReadyToClaimCount() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return 0;
    int count = 0;
    for (const auto& a : gd->sessionData.Achievements)
        if (a.PersistentData && a.PersistentData->state == core::data::AchievementState::ReadyToClaim) ++count;
    return count;
}

Routine AchievementsButtonController::BadgeRoutine() {
    while (true) {
        // Looked up again on each pass, so the badge starts working once the controller exists.
        // Until then it retries every frame instead of waiting the full second.
        gd = GameDataController::Instance;
        if (!gd) {
            co_await NextFrame();
            continue;
        }
        const int count = ReadyToClaimCount();
        if (GameObject* badge = countBg.Get()) {
            badge->SetActive(count > 0);
            if (auto* text = badge->GetComponentInChildren<ui::Label>(true)) text->text = std::to_string(count);
        }
        co_await WaitSeconds{1.0f};
    }
}

} // namespace orrivex::screens
