/*
 * Rebuilds the list of pooled rows from the session's achievements, both when the screen is
 * enabled and when AchievementsUpdated is raised. A rebuild returns the old rows before it takes
 * new ones. The listener is not removed on disable but only in OnDestroy.
 */
#include "screens/progress/AchievementsScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "screens/progress/AchievementItemController.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;
using core::data::AchievementState;

void AchievementsScreenController::OnEnable() {
    // OnEnable runs at each opening; without the flag each one would add another listener, and a
    // single event would rebuild the list several times.
    if (!subscribed_) {
        subscribed_ = true;
        core::util::EventManager::AddListener(core::util::EventName::AchievementsUpdated, listeners_,
                                              [this] { UpdateWithAchievements(); });
    }
    BaseScreenController::OnEnable();
    UpdateWithAchievements();
}

void AchievementsScreenController::OnDestroy() {
    core::util::EventManager::RemoveListener(core::util::EventName::AchievementsUpdated, listeners_);
}

void AchievementsScreenController::UpdateWithAchievements() {
    GameObject* container = Container.Get();
    ObjectPool* pool = ObjectPool::Instance;
    GameDataController* gd = GameDataController::Instance;
    if (!container || !gd) return;
    if (!pool || !pool->HasPool(RowPool)) {
        Log::Warning("AchievementsScreenController: no pool \"{}\"; the list stays empty", RowPool);
        return;
    }
    // Walks a copy from the back, so the loop stays valid even if Return takes the row out of the
    // container.
    const std::vector<Transform*> rows = container->transform().children();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) pool->Return((*it)->gameObject());

    for (const core::data::AchievementData& achievement : gd->sessionData.Achievements) {
        if (!achievement.PersistentData) continue;
        const AchievementState state = achievement.PersistentData->state;
        if (state != AchievementState::Active && state != AchievementState::ReadyToClaim) continue;
        GameObject* row = pool->Get(RowPool, Vec3(0.0f));
        if (!row) continue;
        row->transform().SetParent(&container->transform(), false);
        // A reused row can still carry the transform of its last use, so position, rotation and
        // scale are all reset.
        row->transform().SetLocalPosition(Vec3(0.0f));
        row->transform().SetLocalRotation(Quat(1, 0, 0, 0));
        row->transform().SetLocalScale(Vec3(1.0f));
        if (auto* item = row->GetComponent<AchievementItemController>()) item->UpdateWithData(achievement);
        // Moving to the front reverses the order among the ready ones: A in progress, then B and C
        // ready, ends up as C, B, A.
        if (state == AchievementState::ReadyToClaim) row->transform().SetAsFirstSibling();
    }
}

} // namespace orrivex::screens
