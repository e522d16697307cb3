#include "battle/effects/ObjectLifetimeController.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"

namespace orrivex::battle {

using namespace engine;

void ObjectLifetimeController::Update() {
    if (Lifetime != startedWith_) {
        remainingDuration += Lifetime - startedWith_;
        startedWith_ = Lifetime;
    }
    remainingDuration -= GameTime::Instance->deltaTime;
    if (remainingDuration >= 0.0f) return;
    GameObject& self = gameObject();
    // Only a pooled object goes back; asking the pool about others would log a needless error.
    if (ObjectPool::Instance && ObjectPool::Instance->IsPooled(self) && ObjectPool::Instance->Return(self)) return;
    scene().Destroy(self);
}

} // namespace orrivex::battle
