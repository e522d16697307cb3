// Finding the scene objects the code relies on by name or path. A missing object is a broken scene (a
// renamed or removed object), never a reason to switch a feature off quietly: Require logs one error
// line naming the path and keeps it in a list that the tests read. Inactive objects are found too, so
// a button built hidden is still bound. Optional is for the few places where either answer is right.
#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::core::util {

// An object at `path` ("A/B/C") below `root`.
engine::GameObject* Require(const engine::GameObject& root, std::string_view path);
// An object at `path` whose first part names a top-level object of the scene.
engine::GameObject* Require(const engine::Scene& scene, std::string_view path);
// The first object of the scene with this name, wherever it hangs.
engine::GameObject* RequireNamed(const engine::Scene& scene, std::string_view name);
template <class T>
T* RequireComponent(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = Require(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

engine::GameObject* Optional(const engine::GameObject& root, std::string_view path);
engine::GameObject* Optional(const engine::Scene& scene, std::string_view path);

// Require for code that asks for the same few fixed objects again and again (the built-in players):
// each path is looked up once and the object kept until it is destroyed, when it is looked up again.
class PathCache {
public:
    engine::GameObject* Require(const engine::Scene& scene, std::string_view path);

private:
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> entries_;
};

// Every lookup that failed since the start (or the last clear), as "where: path"; ports the
// composition point could not resolve (util::RequirePort...) are in the same list.
const std::vector<std::string>& MissingObjects();
void ClearMissingObjects();

} // namespace orrivex::core::util
