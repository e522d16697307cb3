// What the game controller needs of the battlefield, which is built on top of the core: the level
// generator places slots and ballistas, the enemy starts a new run. The battlefield's components
// implement these; the controller finds them on its own object and on the object tagged "Enemy".
#pragma once

namespace orrivex::core {

class LevelGeneratorPort {
public:
    virtual ~LevelGeneratorPort() = default;
    // A free unlocked merge slot's id, or -1.
    virtual int FindEmptyMergeSlot() = 0;
    // Whether a free unlocked merge slot exists. Unlike FindEmptyMergeSlot it draws no random number,
    // so asking every frame leaves the game's random stream alone.
    virtual bool HasEmptyMergeSlot() { return FindEmptyMergeSlot() != -1; }
    // Builds the slots again and puts the ballistas of the saved game on them.
    virtual void InitCastle() = 0;
};

class EnemyPort {
public:
    virtual ~EnemyPort() = default;
    virtual void ResetEnemy(bool keepWave) = 0;
};

} // namespace orrivex::core
