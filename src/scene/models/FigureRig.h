// Moves the parts of a figure with the bones of a shared skeleton, the way a skinned mesh follows its
// bones, but rigidly: each part is a mesh in its bone's space, and every late frame its transform
// under the rig's root is set to its bone's. Several figures can share one skeleton and one animator
// (only the active one moves); each puts the bones at its own proportions when it is activated, since
// the animation turns the bones but leaves their places alone.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace orrivex::scene::models {

class FigureRig : public engine::Component {
public:
    struct Binding {
        engine::Ref<engine::GameObject> part;
        engine::Ref<engine::GameObject> bone;
    };
    struct Rest {
        engine::Ref<engine::GameObject> bone;
        engine::Vec3 position{0.0f};
    };

    // The object the poses are taken relative to; the figure's own parent when unset.
    engine::Ref<engine::GameObject> rigRoot;
    std::vector<Binding> bindings;
    std::vector<Rest> rests;

    void OnEnable() override { Pose(); }
    // Follows only while figures are seen: where the parts hang only shows.
    void LateUpdate() override;
    // Puts the bones at this figure's places and the parts on their bones.
    void Pose();
    // Puts every part on its bone now.
    void Follow();
};

} // namespace orrivex::scene::models
