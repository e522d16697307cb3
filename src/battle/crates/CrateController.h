// A crate on a merge slot with a ballista inside. A tap opens it: the box bursts, sparkles, and the
// ballista it held becomes an ordinary ballista on the slot. An upgraded crate first offers a free
// upgrade of the ballista inside by a few levels (never beyond the run's merge record); the upgrade
// screen answers through SpawnCrateNextFrame.
#pragma once

#include "core/data/WeaponInstance.h"
#include "engine/Component.h"

#include <memory>

namespace orrivex::engine {
class Animator;
}

namespace orrivex::battle {

class LevelGenerator;

class CrateController : public engine::Component {
public:
    static constexpr const char* BonePath = "Control_Rig/joint1/jt_Box/pCube1";

    std::shared_ptr<core::data::v2::WeaponInstance> Instance;
    bool IsUpgradedCrate = false;
    bool IsTargetOfTutorial = false;
    bool clicked = false;
    bool spawnCrateNextFrame = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> crateOpeningFx;
    LevelGenerator* levelGenerator = nullptr;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    // Adds the extra levels to the ballista inside and opens the crate on the next frame.
    void SpawnCrateNextFrame(int extraLevelReward);
    // The free upgrade offered for the ballista inside: 2 to 4 levels, at most up to the merge record.
    int DrawUpgradeLevels() const;

private:
    engine::Routine GrowRoutine();
    engine::Routine OpenRoutine();
};

} // namespace orrivex::battle
