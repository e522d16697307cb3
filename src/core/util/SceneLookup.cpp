/*
 * Turns a path or a bare name into a scene object, passing over objects that are pending
 * destruction. The Optional pair does the path walking and answers null in silence. The Require
 * pair, RequireNamed and ReportMissingPort hand their misses to Report, which logs them and stores
 * them in the one list that MissingObjects exposes. PathCache sits on top of the scene-wide
 * Require and searches again only when the object it kept is gone.
 */
#include "core/util/SceneLookup.h"

#include "core/util/PortLookup.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace orrivex::core::util {

using namespace engine;

namespace {

// Built on the first call, so a lookup made while other statics are still being initialised finds
// a constructed list.
std::vector<std::string>& Missing() {
    static std::vector<std::string> list;
    return list;
}

void Report(std::string_view where, std::string_view path, const char* what = "Scene object not found") {
    std::string entry = std::string(where) + ": " + std::string(path);
    auto& list = Missing();
    if (std::find(list.begin(), list.end(), entry) != list.end()) return; // one line per missing object
    Log::Error("{}: {}", what, entry);
    list.push_back(std::move(entry));
}

// "orrivex::CoreScreensPort" rather than the compiler's mangled name.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

GameObject* Optional(const GameObject& root, std::string_view path) {
    if (path.empty()) return nullptr;
    Transform* found = root.transform().Find(path);
    return found && !found->gameObject().IsPendingDestroy() ? &found->gameObject() : nullptr;
}

GameObject* Optional(const Scene& scene, std::string_view path) {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : scene.Roots()) {
        if (root->name != first || root->IsPendingDestroy()) continue;
        if (slash == std::string_view::npos) return root;
        // A miss below one root does not end the search, because several roots may share a name:
        // for "A/B" with two roots "A", the second is tried when the first has no "B".
        if (GameObject* found = Optional(*root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Require(const GameObject& root, std::string_view path) {
    GameObject* found = Optional(root, path);
    if (!found) Report(root.name, path);
    return found;
}

GameObject* Require(const Scene& scene, std::string_view path) {
    GameObject* found = Optional(scene, path);
    if (!found) Report("scene", path);
    return found;
}

GameObject* PathCache::Require(const Scene& scene, std::string_view path) {
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == path; });
    if (entry != entries_.end())
        if (GameObject* known = entry->second.Get(); known && !known->IsPendingDestroy()) return known;
    GameObject* found = util::Require(scene, path);
    // A miss is stored as well, with a null object, so the next call searches again and then
    // refills this same entry.
    if (entry == entries_.end()) entries_.emplace_back(std::string(path), found);
    else entry->second.Reset(found);
    return found;
}

namespace {

// Depth first, an object before its children. An object pending destruction is skipped, but its
// children are still searched.
GameObject* Named(GameObject& object, std::string_view name) {
    if (object.name == name && !object.IsPendingDestroy()) return &object;
    for (Transform* child : object.transform().children())
        if (GameObject* found = Named(child->gameObject(), name)) return found;
    return nullptr;
}

} // namespace

GameObject* RequireNamed(const Scene& scene, std::string_view name) {
    for (GameObject* root : scene.Roots())
        if (GameObject* found = Named(*root, name)) return found;
    Report("scene", name);
    return nullptr;
}

void ReportMissingPort(std::string_view where, const std::type_info& port) {
    Report(where, TypeName(port), "Link not resolved");
}

const std::vector<std::string>& MissingObjects() { return Missing(); }
// Also resets the duplicate check in Report, so a miss logged before is logged again.
void ClearMissingObjects() { Missing().clear(); }

} // namespace orrivex::core::util
