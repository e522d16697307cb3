// The achievement list: those ready to claim on top, then those in progress; hidden and claimed ones
// are left out. Rows come from the object pool "AchievementRowPool" and go back to it on every rebuild.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Object.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class AchievementsScreenController : public BaseScreenController {
public:
    static constexpr const char* RowPool = "AchievementRowPool";

    engine::Ref<engine::GameObject> Container;

    void OnEnable() override;
    void OnDestroy() override;
    void UpdateWithAchievements();

private:
    core::util::ListenerOwner listeners_;
    bool subscribed_ = false;
};

} // namespace orrivex::screens
