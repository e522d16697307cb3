// Enemies: 44 figures over one shared skeleton and one animator. Each figure is seven rigid parts
// (torso, head, eyes, two arms, two legs) that follow the skeleton's bones; the animator's clips turn
// the bones, so every figure walks, strikes, falls and cheers with the same clips.
#include "scene/models/EnemyLook.h"
#include "scene/models/FigureRig.h"
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orrivex::scene::models {

using namespace engine;

namespace {

// ---- Meshes, each in its bone's space -------------------------------------------------------------

std::string Key(const char* part, const EnemyLook& e) {
    // Builds the enemies in three layers: part meshes modelled around the joint they hang from, a
    // skeleton of empty nodes, and one controller whose clips turn those nodes by path. For each
    // figure a FigureRig pairs the parts with bones and lists where the joints sit for that
    // figure's proportions, which lets bodies of different sizes share the clips. BuildEnemy puts
    // all the figures under one animator and skeleton and shows one of them; BuildEnemyFigure
    // makes a single figure with a skeleton of its own. Bones have to exist before a figure is
    // filled, and the animator is added before any rig.
    return std::string("enemy.") + part + "." + std::to_string(e.index);
}

// The origin is the spine joint, which the rig places legLength above the ground. The ground is
// therefore at y = -legLength, and that is how far down the robe reaches.
std::shared_ptr<Mesh> TorsoMesh(const EnemyLook& e) {
    return CachedMesh(Key("torso", e), [&](MeshBuilder& b) {
        const Vec3 leanE(e.lean, 0, 0);
        const Quat lean = math::Euler(leanE);
        // Gives a point on the leaning trunk. Pieces placed with it also take leanE as their turn,
        // so they tilt with the body; the belt and the tail stay upright with the hips.
        auto along = [&](float y, float z = 0.0f) { return lean * Vec3(0, y, z); };
        const Vec3& t = e.torso;
        // Belt and hips.
        b.SetColor(e.cloth).At(Vec3(0, 0.03f, 0)).Box(Vec3(t.x * 0.9f, 0.12f, t.z * 0.95f));
        if (e.hood) {
            // A robe from the ground to the chest hides the legs.
            b.SetColor(e.cloth)
                .At(Vec3(0, -e.legLength * 0.5f + 0.05f, 0))
                .Frustum(t.x * 0.75f, t.x * 0.45f, e.legLength + 0.1f, 10);
        }
        if (e.bony) {
            // A thin backbone with four ribs at 0.4, 0.53, 0.66 and 0.79 of the torso's height,
            // narrowing from 0.8 to 0.5 of its width.
            b.SetColor(e.skin).At(along(t.y * 0.5f), leanE).Cylinder(0.035f, t.y, 6);
            for (int i = 0; i < 4; ++i)
                b.At(along(t.y * (0.4f + 0.13f * float(i)), 0.02f), leanE)
                    .Box(Vec3(t.x * (0.8f - 0.1f * float(i)), 0.035f, t.z));
        } else {
            // Covers 0.1 to 1.0 of the torso's height. The tunic is 4% wider and deeper, so its
            // faces lie outside the skin instead of flickering against it.
            b.SetColor(e.skin).At(along(t.y * 0.55f), leanE).Box(Vec3(t.x, t.y * 0.9f, t.z));
            // A tunic over the lower half.
            b.SetColor(e.cloth).At(along(t.y * 0.25f), leanE).Box(Vec3(t.x * 1.04f, t.y * 0.35f, t.z * 1.04f));
        }
        if (e.belly) b.SetColor(e.skin).At(along(t.y * 0.38f, t.z * 0.32f)).Sphere(t.x * 0.42f, 10, 6);
        if (e.shoulderPads) {
            b.SetColor(e.accent);
            for (float side : {-1.0f, 1.0f})
                b.At(e.ShoulderPoint(side) + Vec3(0, 0.03f, 0), Vec3(0, 0, side * -20.0f))
                    .Box(Vec3(e.armThickness * 1.9f, 0.07f, t.z * 0.9f));
        }
        if (e.backSpikes) {
            b.SetColor(e.accent);
            // The cones start on the back face, and the -60 turn tips them backwards and up;
            // adding the lean keeps that angle to the trunk.
            for (int i = 0; i < 4; ++i)
                b.At(along(t.y * (0.3f + 0.2f * float(i)), -t.z * 0.5f), Vec3(-60.0f + e.lean, 0, 0))
                    .Cone(0.05f, 0.2f, 5);
        }
        if (e.tail) b.SetColor(e.skin).At(Vec3(0, 0.05f, -t.z * 0.5f - 0.15f), Vec3(-70, 0, 0)).Cone(0.06f, 0.35f, 6);
        if (e.hood) b.SetColor(e.accent).At(along(t.y * 0.6f, t.z * 0.52f), leanE).Box(Vec3(0.06f, t.y * 0.5f, 0.02f));
        if (e.plan == BodyPlan::Armoured) {
            b.SetColor(e.accent).At(along(t.y * 0.62f, t.z * 0.5f), leanE).Box(Vec3(t.x * 0.8f, t.y * 0.5f, 0.04f));
        }
    });
}

// The origin is the neck joint. headSize is about half the head's height: the plain box runs from
// 0.05h to 1.95h.
std::shared_ptr<Mesh> HeadMesh(const EnemyLook& e) {
    return CachedMesh(Key("head", e), [&](MeshBuilder& b) {
        const float h = e.headSize;
        b.SetColor(e.skin);
        if (e.bony) {
            b.At(Vec3(0, h * 1.05f, 0)).Sphere(h * 0.9f, 8, 6);
            b.At(Vec3(0, h * 0.35f, h * 0.2f)).Box(Vec3(h * 1.1f, h * 0.4f, h * 1.1f));
        } else if (e.oneEye) {
            b.At(Vec3(0, h, 0)).Sphere(h, 10, 8);
        } else {
            b.At(Vec3(0, h, 0)).Box(Vec3(h * 1.8f, h * 1.9f, h * 1.7f));
        }
        // The snout uses the skin colour still set from above, so it has to come before the ears,
        // which change the colour.
        if (e.snout) {
            b.At(Vec3(0, h * 0.75f, h * 1.1f)).Box(Vec3(h * 0.9f, h * 0.7f, h * 0.9f));
            b.SetColor(e.cloth);
            for (float side : {-1.0f, 1.0f})
                b.At(Vec3(side * h * 0.6f, h * 2.0f, -h * 0.2f), Vec3(0, 0, side * -15.0f)).Cone(h * 0.3f, h * 0.6f, 4);
        }
        if (e.plan == BodyPlan::Brute) {
            b.SetColor(palette::Rgb(240, 236, 220));
            for (float side : {-1.0f, 1.0f})
                b.At(Vec3(side * h * 0.5f, h * 0.45f, h * 0.9f), Vec3(-20, 0, 0)).Cone(h * 0.15f, h * 0.5f, 5);
        }
        if (e.horns) {
            b.SetColor(e.scheme == 2 ? e.accent : palette::Rgb(236, 226, 200));
            for (float side : {-1.0f, 1.0f}) {
                b.At(Vec3(side * h * 1.0f, h * 1.7f, 0), Vec3(0, 0, side * -40.0f)).Cone(h * 0.28f, h * 1.1f, 6);
            }
        }
        if (e.helmet) {
            b.SetColor(e.accent).At(Vec3(0, h * 1.75f, 0)).Frustum(h * 1.05f, h * 0.7f, h * 0.7f, 8);
            b.At(Vec3(0, h * 1.0f, h * 0.9f)).Box(Vec3(h * 0.2f, h * 0.9f, h * 0.12f));
            if (e.plan == BodyPlan::Tall) b.At(Vec3(0, h * 2.5f, 0)).Cone(h * 0.2f, h * 0.9f, 6);
        }
        // The cone is wider than the head, 1.4h in radius, and is set back by 0.2h so that the
        // face stays in view.
        if (e.hood) b.SetColor(e.cloth).At(Vec3(0, h * 1.1f, -h * 0.2f)).Cone(h * 1.4f, h * 2.8f, 8);
    });
}

// The eyes glow, so they read from far away.
std::shared_ptr<Mesh> EyesMesh(const EnemyLook& e) {
    // The eyes are a mesh apart from the head because BuildModel gives them the glowing material.
    return CachedMesh(Key("eyes", e), [&](MeshBuilder& b) {
        const float h = e.headSize;
        b.SetColor(e.eyes);
        // These depths follow the head shapes in HeadMesh. The box's face is at 0.85h, and eyes
        // 0.1h deep centred at 0.87h reach 0.92h, so they stand out a little. If a head's depth
        // changes, change these too, or the eyes sink in.
        const float front = e.oneEye ? h * 0.95f : (e.bony ? h * 0.8f : h * 0.87f);
        if (e.oneEye) {
            b.At(Vec3(0, h * 1.1f, front)).Sphere(h * 0.4f, 8, 6);
        } else {
            const float y = e.hood ? h * 0.95f : h * 1.15f;
            for (float side : {-1.0f, 1.0f})
                b.At(Vec3(side * h * 0.4f, y, front)).Box(Vec3(h * 0.35f, h * 0.22f, h * 0.1f));
        }
    });
}

// The origin is the shoulder and the arm hangs along -y. The upper arm ends at 0.525 of the length
// and the forearm starts at 0.47, so the overlap hides the seam.
std::shared_ptr<Mesh> ArmMesh(const EnemyLook& e, bool right) {
    return CachedMesh(Key(right ? "armR" : "armL", e), [&](MeshBuilder& b) {
        const float L = e.armLength, t = e.armThickness;
        b.SetColor(e.hood ? e.cloth : e.skin).At(Vec3(0, -L * 0.25f, 0)).Box(Vec3(t, L * 0.55f, t));
        // Only an armoured figure that is not bony gets an accent-coloured forearm; the others
        // keep their skin.
        b.SetColor(e.bony ? e.skin : (e.plan == BodyPlan::Armoured ? e.accent : e.skin));
        b.At(Vec3(0, -L * 0.68f, 0)).Box(Vec3(t * 1.15f, L * 0.42f, t * 1.15f));
        b.SetColor(e.skin).At(Vec3(0, -L * 0.95f, 0)).Sphere(t * 0.85f, 6, 4);
        if (e.backSpikes) {
            b.SetColor(e.accent);
            for (float y : {0.3f, 0.6f}) b.At(Vec3(0, -L * y, -t * 0.5f), Vec3(-90, 0, 0)).Cone(t * 0.3f, t * 1.2f, 4);
        }
        if (right && e.club) {
            // A club held out forward from the fist and a little raised, clear of the ground.
            const Vec3 fist(0, -L * 0.95f, 0);
            // The unit vector 15 degrees above forward, (0, sin 15, cos 15). The 75 degree turn
            // below tips the club's own y axis onto the same line, so change both together. The
            // club is 0.36 long and centred 0.18 out, so it starts at the fist and ends where the
            // iron ball sits.
            const Vec3 along(0, 0.259f, 0.966f);
            b.SetColor(palette::WoodDark)
                .At(fist + along * 0.18f, Vec3(75, 0, 0))
                .Frustum(t * 0.35f, t * 0.9f, 0.36f, 6);
            if (e.scheme == 3) b.SetColor(palette::Iron).At(fist + along * 0.36f).Sphere(t * 1.0f, 6, 4);
        }
        // The shield goes on the outer side of the left arm, towards -x, and the quarter turn
        // about z makes the disc face sideways. The boss is shifted a further 0.025 and so stands
        // 0.02 proud of it.
        if (!right && e.shield) {
            b.SetColor(e.accent).At(Vec3(-t * 0.9f, -L * 0.7f, 0.02f), Vec3(0, 0, 90)).Cylinder(0.18f, 0.04f, 10);
            b.SetColor(e.cloth)
                .At(Vec3(-t * 0.9f - 0.025f, -L * 0.7f, 0.02f), Vec3(0, 0, 90))
                .Cylinder(0.08f, 0.03f, 8);
        }
    });
}

// The origin is the hip joint. The shoe's underside is exactly at -L, and the rig sets the joint
// at legLength, so the soles meet the ground.
std::shared_ptr<Mesh> LegMesh(const EnemyLook& e, bool right) {
    return CachedMesh(Key(right ? "legR" : "legL", e), [&](MeshBuilder& b) {
        const float L = e.legLength, t = e.legThickness;
        b.SetColor(e.cloth).At(Vec3(0, -L * 0.3f, 0)).Box(Vec3(t * 1.1f, L * 0.6f, t * 1.1f));
        b.SetColor(e.bony ? e.skin : e.skin * 0.85f).At(Vec3(0, -L * 0.72f, 0)).Box(Vec3(t, L * 0.5f, t));
        b.SetColor(e.plan == BodyPlan::Armoured ? e.accent : palette::WoodDark)
            .At(Vec3(0, -L + 0.03f, t * 0.35f))
            .Box(Vec3(t * 1.2f, 0.06f, t * 2.0f));
    });
}

// One shadow serves all figures. It is attached beside them and bound to no bone, so it stays flat
// on the ground when a body falls.
std::shared_ptr<Mesh> EnemyShadowMesh() {
    return CachedMesh("enemy.shadow", [](MeshBuilder& b) {
        b.SetColor(Vec4(palette::Shadow, 0.4f)).At(Vec3(0, 0.01f, 0)).Cylinder(0.36f, 0.002f, 16);
    });
}

// ---- The skeleton and its clips ---------------------------------------------------------------------

struct Skeleton {
    // These are plain pointers to objects in the scene and own nothing; BuildModel wraps them in
    // Ref before a rig keeps them.
    GameObject* hips;
    GameObject* spine;
    GameObject* head;
    GameObject* armL;
    GameObject* armR;
    GameObject* legL;
    GameObject* legR;
};

// The node names and their nesting must match the paths in Keys, because the curves find the bones
// by path from the animator's object. The offsets here are starting values; each figure's own go
// into its rig's rests.
Skeleton BuildSkeleton(Scene& scene, GameObject* parent) {
    Skeleton s{};
    // The hips node sits at ground level, below the joints of spine and legs, so tilting it
    // topples the whole body about the feet.
    s.hips = &Node(scene, "Hips", parent);
    s.spine = &Node(scene, "Spine", s.hips, Vec3(0, 0.32f, 0));
    s.legL = &Node(scene, "LegL", s.hips, Vec3(-0.1f, 0.32f, 0));
    s.legR = &Node(scene, "LegR", s.hips, Vec3(0.1f, 0.32f, 0));
    s.head = &Node(scene, "Head", s.spine, Vec3(0, 0.4f, 0));
    s.armL = &Node(scene, "ArmL", s.spine, Vec3(-0.25f, 0.35f, 0));
    s.armR = &Node(scene, "ArmR", s.spine, Vec3(0.25f, 0.35f, 0));
    return s;
}

// A whole-body pose: the hips' lift and tilt, and each bone's turn (Euler degrees). Arms and legs hang
// along -y, so a negative x turn swings them forward.
struct Pose {
    float lift = 0.0f;
    Vec3 hips{0.0f}, spine{0.0f}, head{0.0f}, armL{0.0f}, armR{0.0f}, legL{0.0f}, legR{0.0f};
};

// Writes a list of timed poses as eight curves into the state added last, so State must be called
// just before it. Each pose keys each bone, at zero where nothing was set, so no clip leaves a
// limb in the position of the clip before.
AnimatorControllerBuilder& Keys(AnimatorControllerBuilder& c, const std::vector<std::pair<float, Pose>>& keys) {
    auto curve = [&](const char* path, CurveProperty prop, auto get) {
        std::vector<Keyframe> k;
        k.reserve(keys.size());
        for (const auto& [t, p] : keys) k.push_back({t, get(p)});
        c.Curve(path, prop, std::move(k));
    };
    // The curve sets all three coordinates and holds x and z at zero, so the clips never carry the
    // figure along. The hips are the one bone whose position is animated, and the one without an
    // entry in the rests.
    curve("Hips", CurveProperty::LocalPosition, [](const Pose& p) { return Vec3(0, p.lift, 0); });
    curve("Hips", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.hips; });
    curve("Hips/Spine", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.spine; });
    curve("Hips/Spine/Head", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.head; });
    curve("Hips/Spine/ArmL", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.armL; });
    curve("Hips/Spine/ArmR", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.armR; });
    curve("Hips/LegL", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.legL; });
    curve("Hips/LegR", CurveProperty::LocalEulerAngles, [](const Pose& p) { return p.legR; });
    return c;
}

Pose Stand() {
    Pose p;
    // A negative z turn moves the left arm away from the body and a positive one the right arm,
    // hence the mirrored signs here and in the clips.
    p.armL = Vec3(0, 0, -8);
    p.armR = Vec3(0, 0, 8);
    return p;
}

std::shared_ptr<AnimatorController> EnemyController() {
    // Built on the first call and then shared by all enemies.
    static const std::shared_ptr<AnimatorController> controller = [] {
        AnimatorControllerBuilder c("Enemy");
        c.Float("WalkSpeed", 1.0f);

        Pose stepL = Stand(), stepR = Stand(), passL = Stand(), passR = Stand();
        // Opposite arm and leg go together: the left leg swings 28 degrees forward while the left
        // arm goes 22 back.
        stepL.legL = Vec3(-28, 0, 0);
        stepL.legR = Vec3(24, 0, 0);
        stepL.armL = Vec3(22, 0, -8);
        stepL.armR = Vec3(-22, 0, 8);
        stepR.legL = Vec3(24, 0, 0);
        stepR.legR = Vec3(-28, 0, 0);
        stepR.armL = Vec3(-22, 0, -8);
        stepR.armR = Vec3(22, 0, 8);
        // The body is highest as the legs pass each other and lowest at full stride, which gives
        // the walk its bob.
        passL.lift = passR.lift = 0.035f;
        // Sets the whole vector, so the twists in y must come after it or they would be wiped out.
        stepL.spine = stepR.spine = passL.spine = passR.spine = Vec3(6, 0, 0);
        stepL.spine.y = 6;
        stepR.spine.y = -6;
        c.State("Walk", 1.0f, true).SpeedParameter("WalkSpeed");
        // The first and last keys are the same pose, so the loop closes without a jump.
        Keys(c, {{0.0f, stepL}, {0.25f, passL}, {0.5f, stepR}, {0.75f, passR}, {1.0f, stepL}});

        // Both fists up over the head, then down on the wall.
        Pose up = Stand(), slam = Stand();
        up.armL = Vec3(-170, 0, -10);
        up.armR = Vec3(-170, 0, 10);
        up.spine = Vec3(-12, 0, 0);
        up.lift = 0.02f;
        slam.armL = Vec3(-70, 0, -5);
        slam.armR = Vec3(-70, 0, 5);
        slam.spine = Vec3(32, 0, 0);
        slam.head = Vec3(-10, 0, 0);
        // The event falls on the key where the fists come down, at 0.72 s. The other two strikes
        // also pair event and impact key, so move both together.
        c.State("HitGround", 1.2f).Event(0.72f, "HitCastle");
        Keys(c, {{0.0f, Stand()}, {0.5f, up}, {0.72f, slam}, {0.9f, slam}, {1.2f, Stand()}});

        // A stamp of the right foot.
        Pose lift = Stand(), stamp = Stand();
        lift.legR = Vec3(-60, 0, 0);
        lift.spine = Vec3(-6, 0, 4);
        lift.armL = Vec3(0, 0, -35);
        lift.armR = Vec3(0, 0, 35);
        stamp.legR = Vec3(-8, 0, 0);
        stamp.spine = Vec3(10, 0, 0);
        stamp.lift = -0.015f;
        stamp.armL = Vec3(0, 0, -20);
        stamp.armR = Vec3(0, 0, 20);
        c.State("FootTap", 1.0f).Event(0.55f, "HitCastle");
        Keys(c, {{0.0f, Stand()}, {0.38f, lift}, {0.55f, stamp}, {0.7f, stamp}, {1.0f, Stand()}});

        // A wind-up and a straight punch.
        Pose wind = Stand(), punch = Stand();
        // A positive x turn draws the fist back while the spine twists by -30; the punch reverses
        // both, with the arm about level at -92 and the spine at 25.
        wind.armR = Vec3(40, 0, 20);
        wind.spine = Vec3(0, -30, 0);
        wind.armL = Vec3(-40, 0, -10);
        punch.armR = Vec3(-92, 0, 0);
        punch.spine = Vec3(14, 25, 0);
        punch.armL = Vec3(20, 0, -10);
        punch.legL = Vec3(-15, 0, 0);
        c.State("EatMyFist", 0.9f).Event(0.45f, "HitCastle");
        Keys(c, {{0.0f, Stand()}, {0.3f, wind}, {0.45f, punch}, {0.6f, punch}, {0.9f, Stand()}});

        // Falling on the back, and folding forward onto the face.
        Pose back1 = Stand(), back2 = Stand();
        back1.hips = Vec3(-30, 0, 0);
        back1.armL = Vec3(-60, 0, -40);
        back1.armR = Vec3(-60, 0, 40);
        back1.head = Vec3(-20, 0, 0);
        back2.hips = Vec3(-88, 0, 0);
        back2.armL = Vec3(-20, 0, -70);
        back2.armR = Vec3(-20, 0, 70);
        back2.legL = Vec3(-10, 0, 0);
        c.State("Death1", 1.1f);
        // The final pose is keyed twice and the state does not loop, so the body settles at 0.8 s
        // and stays down.
        Keys(c, {{0.0f, Stand()}, {0.3f, back1}, {0.8f, back2}, {1.1f, back2}});
        Pose knee = Stand(), face = Stand();
        knee.lift = -0.1f;
        knee.legL = Vec3(-70, 0, 0);
        knee.legR = Vec3(-70, 0, 0);
        knee.spine = Vec3(30, 0, 0);
        knee.head = Vec3(20, 0, 0);
        face.lift = -0.05f;
        face.hips = Vec3(86, 0, 0);
        // The arms are raised beyond the head, so they lie stretched out in front once the hips
        // have tipped the body onto its face.
        face.armL = Vec3(-160, 0, -20);
        face.armR = Vec3(-160, 0, 20);
        c.State("Death2", 1.1f);
        Keys(c, {{0.0f, Stand()}, {0.35f, knee}, {0.85f, face}, {1.1f, face}});

        // Arms up, two hops.
        Pose cheer = Stand(), hop = Stand();
        cheer.armL = Vec3(0, 0, -155);
        cheer.armR = Vec3(0, 0, 155);
        cheer.head = Vec3(-15, 0, 0);
        // Copies the finished cheer, so changes to the cheer belong above this line to reach the
        // hop as well.
        hop = cheer;
        hop.lift = 0.12f;
        hop.legL = Vec3(-15, 0, 0);
        hop.legR = Vec3(-15, 0, 0);
        c.State("EnemyVictory", 1.6f);
        Keys(c,
             {{0.0f, Stand()}, {0.3f, cheer}, {0.5f, hop}, {0.7f, cheer}, {0.9f, hop}, {1.1f, cheer}, {1.6f, cheer}});

        Pose breathe = Stand();
        breathe.spine = Vec3(-3, 0, 0);
        breathe.lift = 0.01f;
        c.State("Idle", 2.0f, true);
        Keys(c, {{0.0f, Stand()}, {1.0f, breathe}, {2.0f, Stand()}});

        const char* hits[] = {"HitGround", "FootTap", "EatMyFist"};
        // The same strike has two trigger names: "Walk2HitGround" starts it from the walk, while
        // plain "HitGround" leads to it from another strike.
        for (const char* hit : hits) c.Transition("Walk", hit).OnTrigger(std::string("Walk2") + hit).Duration(0.12f);
        for (const char* from : hits)
            for (const char* to : hits)
                if (std::string(from) != to) c.Transition(from, to).OnTrigger(to).Duration(0.1f);
        c.AnyState("Death1").OnTrigger("Death1").Duration(0.08f);
        c.AnyState("Death2").OnTrigger("Death2").Duration(0.08f);
        c.AnyState("EnemyVictory").OnTrigger("EnemyVictory").Duration(0.15f);
        // Because it applies in any state, this trigger ends a strike and also brings a figure
        // back from a death pose.
        c.AnyState("Walk").OnTrigger("Walk").Duration(0.1f);
        return c.Build();
    }();
    return controller;
}

// ---- Figures ---------------------------------------------------------------------------------------

// Fills `model` with figure `index`, its parts bound to the skeleton's bones.
void BuildModel(Scene& scene, int index, const Skeleton& s, GameObject& model, GameObject* rigRoot) {
    const EnemyLook e = EnemyLook::ForIndex(index);
    auto& rig = model.AddComponent<FigureRig>();
    rig.rigRoot = rigRoot;
    // Makes one part as a child of the figure and pairs it with the bone it follows. The parts are
    // not children of the bones, which is why one skeleton can serve many figures.
    auto part = [&](const char* name, std::shared_ptr<Mesh> mesh, GameObject* bone,
                    std::shared_ptr<Material> m = LitMaterial()) {
        GameObject& p = Node(scene, name, &model);
        AttachMesh(p, std::move(mesh), std::move(m));
        rig.bindings.push_back({Ref<GameObject>(p), Ref<GameObject>(bone)});
    };
    part("Torso", TorsoMesh(e), s.spine);
    part("Head", HeadMesh(e), s.head);
    part("Eyes", EyesMesh(e), s.head, GlowMaterial());
    part("ArmL", ArmMesh(e, false), s.armL);
    part("ArmR", ArmMesh(e, true), s.armR);
    part("LegL", LegMesh(e, false), s.legL);
    part("LegR", LegMesh(e, true), s.legR);

    // Moves the arm out until its inner side touches the torso: a torso 0.4 wide and an arm 0.1
    // thick need at least 0.25.
    const float shoulder = std::max(e.shoulderWidth, e.torso.x * 0.5f + e.armThickness * 0.5f);
    // Keeps the legs from running into each other: shoes are 1.2 times the leg's thickness wide,
    // so at 0.6 from the middle they just touch.
    const float hip = std::max(e.hipWidth, e.legThickness * 0.6f);
    // A copy, so that the shoulder points in the rests are worked out from the widened shoulders.
    EnemyLook placed = e;
    placed.shoulderWidth = shoulder;
    // Each position is relative to the bone's parent: the spine and legs to the hips, the head and
    // arms to the spine.
    rig.rests = {
        {Ref<GameObject>(s.spine), Vec3(0, e.legLength, 0)},    {Ref<GameObject>(s.legL), Vec3(-hip, e.legLength, 0)},
        {Ref<GameObject>(s.legR), Vec3(hip, e.legLength, 0)},   {Ref<GameObject>(s.head), placed.NeckPoint()},
        {Ref<GameObject>(s.armL), placed.ShoulderPoint(-1.0f)}, {Ref<GameObject>(s.armR), placed.ShoulderPoint(1.0f)},
    };
    // In BuildEnemy the figures are still switched off here, so none of them poses the shared
    // skeleton while being filled. A lone figure under an active parent is posed at once.
    if (model.activeInHierarchy()) rig.Pose();
}

} // namespace

GameObject& BuildEnemy(Scene& scene, int modelIndex, GameObject* parent) {
    // An index out of range shows the nearest valid figure, for instance -1 the first.
    const int active = std::clamp(modelIndex, 0, EnemyModelCount - 1);
    GameObject& root = Node(scene, "Enemy", parent);
    root.tag = "Enemy";

    GameObject& models = Node(scene, "EnemyModels", &root);
    // The animator first, so that its late call has posed the bones when the figure follows them.
    models.AddComponent<Animator>().SetController(EnemyController());
    std::vector<GameObject*> figures;
    figures.reserve(EnemyModelCount);
    // Created before the skeleton so that a figure's child position equals its model index. The
    // names count from one: index 0 is "Enemy1".
    for (int i = 0; i < EnemyModelCount; ++i) {
        GameObject& figure = scene.CreateObject("Enemy" + std::to_string(i + 1), &models);
        figure.SetActive(false);
        figures.push_back(&figure);
    }
    const Skeleton skeleton = BuildSkeleton(scene, &models);
    // The figures are filled once the skeleton exists; each keeps its place among the first 44 children.
    for (int i = 0; i < EnemyModelCount; ++i) BuildModel(scene, i, skeleton, *figures[size_t(i)], &models);
    AttachMesh(Node(scene, "Shadow", &models), EnemyShadowMesh(), ShadowMaterial());
    // Switched on only when all figures are filled, so exactly one is showing.
    figures[size_t(active)]->SetActive(true);

    // The two points below hang from this lowered node, so their heights add to its -3: the target
    // is at -1 and the coin point at -2 from the enemy's root.
    GameObject& collider = Node(scene, "Collider", &root, Vec3(0, -3.0f, 0));
    auto& box = collider.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(8.5f, 12.0f, 6.0f);
    Node(scene, "Target", &collider, Vec3(0, 2.0f, 0));
    Node(scene, "CoinBlastContainer", &collider, Vec3(0, 1.0f, 0));

    // Every enemy carries the aura, switched off. It hangs from the root beside the models,
    // outside the animated hierarchy.
    GameObject& aura = BuildBossAura(scene, &root);
    aura.SetActive(false);
    return root;
}

// A figure for show, without collider, target points or aura. The animator is on the root itself,
// so the skeleton must be a direct child of the root for the clip paths to match.
GameObject& BuildEnemyFigure(Scene& scene, int modelIndex, GameObject* parent) {
    GameObject& root = Node(scene, "EnemyFigure", parent);
    root.AddComponent<Animator>().SetController(EnemyController());
    GameObject& model =
        Node(scene, "Enemy" + std::to_string(std::clamp(modelIndex, 0, EnemyModelCount - 1) + 1), &root);
    const Skeleton skeleton = BuildSkeleton(scene, &root);
    BuildModel(scene, modelIndex, skeleton, model, &root);
    AttachMesh(Node(scene, "Shadow", &root), EnemyShadowMesh(), ShadowMaterial());
    return root;
}

} // namespace orrivex::scene::models
