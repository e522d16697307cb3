// The run-time link from a record to its scene object (a slot's or a ballista's). It is a handle that
// answers "gone" once the object is destroyed, and it is never read from or written to JSON.
#pragma once

#include "engine/Object.h"

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::core::data {

using SceneObjectRef = engine::Ref<engine::GameObject>;

} // namespace orrivex::core::data
