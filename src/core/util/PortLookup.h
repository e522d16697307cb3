// Finding the component that implements a port (a small abstract class a later part fills in) on the
// object with a tag, or anywhere in the scene; GetComponent<Port>() does it on one known object. Null
// when there is none.
#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <string_view>

namespace orrivex::util {

template <class Port> Port* FindPortOnTagged(std::string_view tag) {
    auto* scene = engine::Scene::Instance;
    if (!scene) return nullptr;
    engine::GameObject* object = scene->FindWithTag(tag);
    return object ? object->GetComponent<Port>() : nullptr;
}

template <class Port> Port* FindPortInScene() {
    auto* scene = engine::Scene::Instance;
    return scene ? scene->FindObjectOfType<Port>() : nullptr;
}

} // namespace orrivex::util
