// A node of the scene: a name, a tag, a layer, an active flag, a transform, and the components that
// give it behaviour. The scene owns objects; an object owns its components.
#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->frameCalls_ = T::template FrameCallsOf<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Calls `f` with this object and every object below it, parents before their children.
    template <class F>
    void ForEachInHierarchy(F&& f);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A descendant by a '/' separated path of names ("Enemy/Collider/Target" from the parent of Enemy).
    GameObject* Find(std::string_view path) const;

    // Called by Transform when the parent changes.
    void OnHierarchyActiveMaybeChanged(bool wasActive);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool nowActive);

    Scene* scene_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    size_t sceneIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace orrivex::engine

// Component must be complete for the lookups below.
#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace orrivex::engine {

namespace detail {
// dynamic_cast<T*>(component), worked out once per class of component: whether a component is a T,
// and where its T part lies, depend only on its class. The lookups run many times a frame, and
// each dynamic_cast that fails compares the classes' names.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Known {
            const std::type_info* type;
            std::ptrdiff_t offset; // from the Component to the T; NotA when it is no T
        };
        static constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
        thread_local std::vector<Known> known;
        const std::type_info* type = &typeid(*c);
        for (size_t i = 0; i < known.size(); ++i) {
            if (known[i].type != type) continue;
            const std::ptrdiff_t offset = known[i].offset;
            if (i > 0) std::swap(known[i], known[i - 1]); // the classes met most drift to the front
            return offset == NotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<std::byte*>(c) + offset);
        }
        T* t = dynamic_cast<T*>(c);
        known.push_back({type, t ? reinterpret_cast<std::byte*>(t) - reinterpret_cast<std::byte*>(c) : NotA});
        return t;
    }
}
} // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class F>
void GameObject::ForEachInHierarchy(F&& f) {
    f(*this);
    for (Transform* child : transform_.children()) child->gameObject().ForEachInHierarchy(f);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &transform_; at; at = at->parent())
        if (auto* t = at->gameObject().GetComponent<T>()) return t;
    return nullptr;
}

} // namespace orrivex::engine
