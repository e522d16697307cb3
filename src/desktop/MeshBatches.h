// Cuts a sorted draw list into instanced draws: neighbours that share mesh, material and handedness
// become one draw. A mirrored transform (negative scale) turns its triangles' winding around, so it
// never shares a draw with unmirrored ones. Drawing order is kept, so blended lists batch too.
#pragma once

#include "desktop/GlInstanceBuffer.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace orrivex::desktop {

using engine::DrawItem;
using engine::MeshRenderer;

struct MeshBatch {
    const MeshRenderer* renderer = nullptr; // the first one; all share its mesh and material
    size_t firstInstance = 0;
    size_t firstItem = 0; // in the list it was cut from
    size_t count = 0;
    bool mirrored = false;
};

// Appends each item's instance (model matrix, the renderer's colour) to `instances` and the batches
// to `batches`.
void BuildMeshBatches(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                      std::vector<MeshBatch>& batches);

} // namespace orrivex::desktop
