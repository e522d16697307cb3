// The game scene's procedural models and effects: every shape the battlefield shows is built here from
// primitive parts, with the object names and hierarchies the game's logic finds by path. Each builder
// makes a fresh object tree under `parent` (a template's body) and returns its root; meshes, materials
// and animation controllers are made once per look and shared by every copy.
//
// Conventions: models stand on their local origin (y up), face local +z, and are sized in world units
// for the battlefield's layout (platform slots 2.4 apart on the wall at height 0, merge slots 3 apart in
// the courtyard at -9.2). Builders add only what belongs to the look and the layout the logic expects
// (names, colliders, animators with their states, particle systems); the behaviour components
// (WeaponController, EnemyController, CrateController, ...) are added by whoever makes the template.
// Layers are set only when the scene already knows the layer's name.
#pragma once

#include "engine/MathTypes.h"

#include <vector>

namespace orrivex::engine {
class GameObject;
class Scene;
} // namespace orrivex::engine

namespace orrivex::scene::models {

// Ballista levels with a look of their own; higher levels show the last one.
constexpr int BallistaLevelCount = 60;
constexpr int EnemyModelCount = 44;

// A ballista of a level (1-based):
//   <root> "Ballista"          box collider around the model (taps and drags)
//     "Model"                  the part that turns; Animator whose first clip is "Shoot" (the shooting
//                              clip, trigger "Shoot"), states "Idle", "Shoot", "MergeLeft", "MergeRight"
//       "ROOT"                 local position zero at rest (the merge clips slide it)
//         "BASE"               the stand
//           "BOLT"             the bow and stock; recoils in "Shoot"
//             "Arrow"          the loaded bolt; its first child "Shaft" is turned so that a bolt built
//                              by BuildBolt and given that child's rotation with z = -90 flies along the
//                              ballista's forward axis, as the logic launches it
//     "WeaponTextContainer"    TextLabel3D with the level in bold white, dark outline
// The look grows with the level: every five levels a tier of colour (wood, iron, bronze, silver,
// gold, jade, ruby, sapphire, amethyst, obsidian, ember, starlight), within a tier size and details.
engine::GameObject& BuildBallista(engine::Scene& scene, int level, engine::GameObject* parent = nullptr);

// The enemy, positioned by whoever places it:
//   <root> "Enemy"             tag "Enemy"
//     "EnemyModels"            Animator (states "Walk" with speed parameter "WalkSpeed", "HitGround",
//                              "FootTap", "EatMyFist", "Death1", "Death2", "EnemyVictory", the triggers
//                              of those names and "Walk2HitGround", "Walk2FootTap", "Walk2EatMyFist";
//                              each hit sends the event "HitCastle" at its impact); children 0..43 the
//                              models (only `modelIndex` active), then "Hips" (the skeleton every model
//                              follows) and "Shadow"
//     "Collider"               trigger box collider around the body (at scale 10)
//       "Target"               the aim point
//       "CoinBlastContainer"   where the coin burst starts
//     "BossBuff"               the boss aura, inactive
// The figure is about 1.1 units tall at scale 1; the logic scales "EnemyModels" by 10 (13 a boss).
engine::GameObject& BuildEnemy(engine::Scene& scene, int modelIndex, engine::GameObject* parent = nullptr);
// One enemy figure with a skeleton of its own and its animator, for galleries and display copies.
engine::GameObject& BuildEnemyFigure(engine::Scene& scene, int modelIndex, engine::GameObject* parent = nullptr);

// A crate on a merge slot: tag "Crate", a box collider for taps, an Animator with the trigger "Open"
// (states "Idle" and "Open"), the box's renderers under "Box", the bone path
// "Control_Rig/joint1/jt_Box/pCube1" where the ballista inside is held, and "fxCrateSparkles" (an
// inactive particle effect). An upgraded crate is gilded and glows.
engine::GameObject& BuildCrate(engine::Scene& scene, bool upgraded, engine::GameObject* parent = nullptr);

// A gift chest hanging under a balloon, placed at its start in the sky (left of the road); a box
// collider for taps and the child "Container" that bobs.
engine::GameObject& BuildGiftChest(engine::Scene& scene, engine::GameObject* parent = nullptr);

// A bolt: root "Bolt" with the child "Shaft" (the mesh) and "Glow", a trail particle effect. The
// player's bolt points along its local +z (it flies along its forward axis) and is golden; a
// ballista's points along its local +y (it flies along its up axis), like the "Shaft" under a
// ballista's "Arrow" once the launch turns it. BuildBallistaBolt sizes and colours it for a level.
engine::GameObject& BuildBolt(engine::Scene& scene, bool player, engine::GameObject* parent = nullptr);
engine::GameObject& BuildBallistaBolt(engine::Scene& scene, int level, engine::GameObject* parent = nullptr);

// The archer on the castle, about 1.1 units tall at scale 1, facing +z; an Animator with the trigger
// "PlayerShoot" (states "Idle", "Shoot") whose "Shoot" clip sends the event "Shoot" as the bolt leaves.
engine::GameObject& BuildPlayerCharacter(engine::Scene& scene, engine::GameObject* parent = nullptr);

// The castle wall along x at z = 0: walkway at height 0, front face towards +z, the courtyard
// behind it at -9.2 with its ground, towers at both ends.
engine::GameObject& BuildCastle(engine::Scene& scene, engine::GameObject* parent = nullptr);

// Slots: a box collider on the root, children "PlacementPosition" (the anchor), "Highlight" (a
// pulsing glow with a material of its own, inactive) and "Lock" (a padlock, inactive). Layers
// "MergeSlot" / "PlatformSlot" on the root and the anchor.
engine::GameObject& BuildMergeSlot(engine::Scene& scene, engine::GameObject* parent = nullptr);
engine::GameObject& BuildPlatformSlot(engine::Scene& scene, engine::GameObject* parent = nullptr);

// The land: ground, the road strip through `road` (points from the far end to the wall), and trees,
// rocks and bushes along both sides, placed from a fixed seed so every run looks the same.
engine::GameObject& BuildRoadScenery(engine::Scene& scene, const std::vector<engine::Vec3>& road,
                                     engine::GameObject* parent = nullptr);

// Effects. Each root carries its ParticleSystem(s); one-shot effects remove themselves with an
// ObjectLifetimeController (back to their pool, or destroyed).
engine::GameObject& BuildHitSparks(engine::Scene& scene, engine::GameObject* parent = nullptr);
// Coins in world space on the child "Coins", pulled to the gold counter by its ParticleAttraction
// (which returns the root to its pool when the last coin is gone); the bonus burst has more coins.
engine::GameObject& BuildCoinBurst(engine::Scene& scene, bool bonus, engine::GameObject* parent = nullptr);
engine::GameObject& BuildCastleDamage(engine::Scene& scene, engine::GameObject* parent = nullptr);
// "MergeFx" with two children, the flash at the merge's start and the burst at its end (inactive;
// each plays when activated).
engine::GameObject& BuildMergeFx(engine::Scene& scene, engine::GameObject* parent = nullptr);
// Named "fxCrateSparkles"; plays when activated.
engine::GameObject& BuildCrateSparkles(engine::Scene& scene, engine::GameObject* parent = nullptr);
// Named "BossBuff": a glowing ring and rising embers around the boss's feet.
engine::GameObject& BuildBossAura(engine::Scene& scene, engine::GameObject* parent = nullptr);

} // namespace orrivex::scene::models
