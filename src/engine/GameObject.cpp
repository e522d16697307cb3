#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace orrivex::engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (activeInHierarchy() && !IsPendingDestroy()) scene_->Activate(c);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // Components and children are walked by handle: a hook may destroy or reparent what comes next.
    // The handles of the whole walk down the tree share one list, each call using the part above
    // where it began and giving it back at its end, so that switching objects does not allocate.
    static std::vector<Ref<Component>> heldComponents;
    static std::vector<Ref<GameObject>> heldChildren;
    const size_t firstComponent = heldComponents.size();
    for (auto& c : components_) heldComponents.emplace_back(c.get());
    const size_t endComponent = heldComponents.size();
    for (size_t i = firstComponent; i < endComponent; ++i) {
        Component* c = heldComponents[i].Get();
        if (!c || c->IsPendingDestroy()) continue;
        if (nowActive) scene_->Activate(*c);
        else scene_->Deactivate(*c);
    }
    heldComponents.resize(firstComponent);
    const size_t firstChild = heldChildren.size();
    for (Transform* child : transform_.children()) heldChildren.emplace_back(&child->gameObject());
    const size_t endChild = heldChildren.size();
    for (size_t i = firstChild; i < endChild; ++i) {
        GameObject* k = heldChildren[i].Get();
        if (!k || !k->activeSelf_) continue;
        if (&k->transform_.parent()->gameObject() != this) continue;
        if (nowActive && !activeInHierarchy()) break; // a hook switched us off again
        k->PropagateActive(nowActive);
    }
    heldChildren.resize(firstChild);
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace orrivex::engine
