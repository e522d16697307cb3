// Where a drawable component is listed while it is live: the registry that holds it and its place
// there. Kept by RenderRegistry; a component with no registry is simply not drawn.
#pragma once

#include <cstddef>

namespace orrivex::engine {

class RenderRegistry;

struct RenderRegistration {
    RenderRegistry* registry = nullptr;
    size_t index = 0;
};

} // namespace orrivex::engine
