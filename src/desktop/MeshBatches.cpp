/*
 * Walks the list once and opens a new batch wherever an item cannot join its predecessor's.
 */
#include "desktop/MeshBatches.h"

#include "engine/render/MeshRenderer.h"

namespace orrivex::desktop {

using engine::DrawItem;
using engine::DrawList;

void BuildMeshBatches(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                      std::vector<MeshBatch>& batches) {
    const DrawItem* previous = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
        // With no previous item a batch is always pushed, so batches.back() exists from then on
        // and batches passed in by the caller are never extended.
        if (!previous || !DrawList::SameBatch(*previous, item) || batches.back().mirrored != mirrored)
            batches.push_back({item.renderer, instances.size(), i, 0, mirrored});
        instances.push_back({item.model, item.renderer->color});
        ++batches.back().count;
        previous = &item;
    }
}

} // namespace orrivex::desktop
