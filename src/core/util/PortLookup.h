// Finding the component that implements a port (a small abstract class a later part fills in) on the
// object with a tag, or anywhere in the scene; GetComponent<Port>() does it on one known object. Null
// when there is none. Both remember what they found, so asking every frame costs no scan.
//
// The scene's composition point checks every port the game relies on once, when the scene is built,
// with RequirePortOnTagged / RequirePortInScene: a miss is one error line naming the port and goes to
// the list of missing objects the tests read (util::MissingObjects), never a feature gone quiet.
#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <string_view>
#include <typeinfo>
#include <vector>

namespace orrivex::core::util {

// Logs "Link not resolved: <where>: <port>" once and adds it to util::MissingObjects().
void ReportMissingPort(std::string_view where, const std::type_info& port);

template <class Port>
Port* FindPortOnTagged(std::string_view tag) {
    auto* scene = engine::Scene::Instance;
    if (!scene) return nullptr;
    struct Found {
        uint64_t sceneId = 0;
        std::string tag;
        engine::Ref<engine::Component> component;
    };
    static Found found;
    if (found.sceneId == scene->id() && found.tag == tag) {
        engine::Component* c = found.component.Get();
        if (c && !c->IsPendingDestroy() && !c->gameObject().IsPendingDestroy()) return dynamic_cast<Port*>(c);
    }
    engine::GameObject* object = scene->FindWithTag(tag);
    Port* port = object ? object->GetComponent<Port>() : nullptr;
    if (auto* c = dynamic_cast<engine::Component*>(port))
        found = Found{scene->id(), std::string(tag), engine::Ref<engine::Component>(*c)};
    return port;
}

// Each kind of port remembers the components that implement it and looks only at components created
// since it last looked, so that asking every frame stays cheap in a scene of thousands of components.
// The first active and enabled one in creation order answers. While the oldest implementer still
// answers, nothing created later could come before it, so the look at new components waits until it
// does not.
template <class Port>
Port* FindPortInScene() {
    auto* scene = engine::Scene::Instance;
    if (!scene) return nullptr;
    struct Found {
        uint64_t sceneId = 0;
        uint64_t seen = 0;
        std::vector<engine::Ref<engine::Component>> implementers;
        Port* oldest = nullptr; // the port of implementers.front() when it answered last
    };
    static Found found;
    if (found.sceneId != scene->id()) found = Found{scene->id(), 0, {}, nullptr};
    if (found.oldest) {
        engine::Component* c = found.implementers.front().Get();
        if (c && c->isActiveAndEnabled()) return found.oldest;
        found.oldest = nullptr;
    }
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
    if (gone) std::erase_if(found.implementers, [](const engine::Ref<engine::Component>& r) { return !r.Get(); });
    if (answer && !found.implementers.empty() &&
        found.implementers.front().Get() == dynamic_cast<engine::Component*>(answer))
        found.oldest = answer;
    return answer;
}

template <class Port>
Port* RequirePortOnTagged(std::string_view tag) {
    Port* port = FindPortOnTagged<Port>(tag);
    if (!port) ReportMissingPort(tag, typeid(Port));
    return port;
}

template <class Port>
Port* RequirePortInScene() {
    Port* port = FindPortInScene<Port>();
    if (!port) ReportMissingPort("scene", typeid(Port));
    return port;
}

} // namespace orrivex::core::util
