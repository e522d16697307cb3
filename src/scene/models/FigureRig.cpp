/*
 * Copies bone poses onto a figure's rigid parts. Pose first writes this figure's rest positions
 * into the skeleton, then Follow recomputes each part from its bone; later frames run Follow
 * alone.
 */
#include "scene/models/FigureRig.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace orrivex::scene::models {

using namespace engine;

void FigureRig::Pose() {
    // Bones go first, because Follow reads their positions.
    for (const Rest& r : rests)
        if (GameObject* bone = r.bone.Get()) bone->transform().SetLocalPosition(r.position);
    Follow();
}

void FigureRig::LateUpdate() {
    if (Renderer::visualsShown) Follow();
}

void FigureRig::Follow() {
    const Transform* root = rigRoot.Get() ? &rigRoot.Get()->transform() : transform().parent();
    for (const Binding& b : bindings) {
        GameObject* part = b.part.Get();
        GameObject* bone = b.bone.Get();
        if (!part || !bone) continue;
        // The bone's pose under the root, composed down its chain (the rig's scales are uniform).
        Vec3 p(0.0f), s(1.0f);
        Quat r(1.0f, 0.0f, 0.0f, 0.0f);
        // Works from the bone upward, applying each parent's scale, rotation, then position. A
        // bone at (0, 1, 0) under an unrotated, unscaled parent at (0, 2, 0) ends at (0, 3, 0).
        for (const Transform* t = &bone->transform(); t && t != root; t = t->parent()) {
            p = t->localPosition() + t->localRotation() * (t->localScale() * p);
            r = t->localRotation() * r;
            s = t->localScale() * s;
        }
        Transform& pt = part->transform();
        pt.SetLocalPosition(p);
        pt.SetLocalRotation(r);
        pt.SetLocalScale(s);
    }
}

} // namespace orrivex::scene::models
