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
    // Components are walked by handle: a hook may destroy or reparent what comes next.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (!r || r->IsPendingDestroy()) continue;
        if (nowActive) scene_->Activate(*r);
        else scene_->Deactivate(*r);
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* child : transform_.children()) kids.emplace_back(&child->gameObject());
    for (auto& k : kids) {
        if (!k || !k->activeSelf_) continue;
        if (&k->transform_.parent()->gameObject() != this) continue;
        if (nowActive && !activeInHierarchy()) break; // a hook switched us off again
        k->PropagateActive(nowActive);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace orrivex::engine
