// Finding the component that implements a port (a small abstract class a later part fills in) on the
// object with a tag, or anywhere in the scene; GetComponent<Port>() does it on one known object. Null
// when there is none.
#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <string_view>
#include <vector>

namespace orrivex::util {

template <class Port> Port* FindPortOnTagged(std::string_view tag) {
    auto* scene = engine::Scene::Instance;
    if (!scene) return nullptr;
    engine::GameObject* object = scene->FindWithTag(tag);
    return object ? object->GetComponent<Port>() : nullptr;
}

// Each kind of port remembers the components that implement it and looks only at components created
// since it last looked, so that asking every frame stays cheap in a scene of thousands of components.
// The first active and enabled one in creation order answers.
template <class Port> Port* FindPortInScene() {
    auto* scene = engine::Scene::Instance;
    if (!scene) return nullptr;
    struct Found {
        uint64_t sceneId = 0;
        uint64_t seen = 0;
        std::vector<engine::Ref<engine::Component>> implementers;
    };
    static Found found;
    if (found.sceneId != scene->id()) found = Found{scene->id(), 0, {}};
    scene->ForComponentsCreatedAfter(found.seen, [](engine::Component& c) {
        if (dynamic_cast<Port*>(&c)) found.implementers.emplace_back(c);
    });
    Port* answer = nullptr;
    bool gone = false;
    for (const auto& ref : found.implementers) {
        engine::Component* c = ref.Get();
        if (!c) gone = true;
        else if (!answer && c->isActiveAndEnabled()) answer = dynamic_cast<Port*>(c);
    }
    if (gone)
        std::erase_if(found.implementers, [](const engine::Ref<engine::Component>& r) { return !r.Get(); });
    return answer;
}

} // namespace orrivex::util
