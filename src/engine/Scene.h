// The scene: every object of the game, the frame's phases in their fixed order, deferred destruction,
// searches by name, path and tag, the layer table, routines and physics.
//
// One frame (Runtime::Frame drives it):
//   1. input           4. per-frame calls (Update)      7. trigger contacts
//   2. pending Starts  5. routines: frames, seconds,    8. end-of-frame routines
//   3. fixed steps        until / while                 9. deferred destruction
//      (+ their routines) 6. late calls (LateUpdate)   10. drawing (by the runtime's renderer)
#pragma once

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace orrivex::engine {

class GameTime;

// A template ("prefab"): a function that builds a fresh object tree and returns its root.
using Template = std::function<GameObject&(Scene&)>;

class Scene {
public:
    static inline Scene* Instance = nullptr;

    explicit Scene(GameTime& time);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    // Destroyed at the end of the frame; the object and its children stop receiving calls at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void Destroy(GameObject* object) {
        if (object) Destroy(*object);
    }

    // Searches skip inactive objects unless told otherwise. Find takes a name or a '/' path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // For searches that keep what they found: a number no other scene of the run has, and a walk over
    // the components created after the one numbered `seen` (in creation order), which then moves
    // `seen` on to the newest.
    uint64_t id() const { return id_; }
    template <class F>
    void ForComponentsCreatedAfter(uint64_t& seen, F&& visit) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first live T (in creation order) that `accept` takes, without making a list.
    template <class T, class P>
    T* FindObjectOfType(P&& accept, bool includeInactive = false) const;
    // The objects without a parent, in the scene's order. The list is kept up as objects are made,
    // destroyed and given or taken a parent: do not hold it across such a change.
    const std::vector<GameObject*>& Roots() const;
    // Called by a Transform whose object gains (`root` false) or loses its parent.
    void RootChanged(GameObject& object, bool root);
    size_t ObjectCount() const { return objects_.size(); }

    // Layers by name, 0..31. Layer 0 is "Default", 2 "Ignore Raycast", 5 "UI".
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);
    int LayerMask(std::initializer_list<std::string_view> names) const;

    RoutineScheduler& routines() { return routines_; }
    Physics& physics() { return physics_; }
    GameTime& time() { return time_; }

    // Frame phases.
    void RunPendingStarts();
    void FixedStep();
    void Update();
    void LateUpdate();
    void TriggerContacts();
    void EndOfFrame();
    void FlushDestroyed();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys everything now (teardown).
    void Clear();

    // Called by objects and components.
    void Register(Component& component);
    void QueueStart(Component& component);
    void Activate(Component& component);   // Awake if needed, OnEnable, queue Start
    void Deactivate(Component& component); // OnDisable, stop routines
    // A component goes live or stops: it joins or leaves the lists of the frame calls it takes.
    void LiveChanged(Component& component, bool live);

private:
    template <class F>
    void ForEachLive(F&& call, bool startedOnly);
    template <class F>
    void ForEachLiveCaller(size_t call, F&& visit);
    void MarkPendingDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectDestroyed(GameObject& object, std::vector<GameObject*>& out);
    void Compact();
    // The components that are a T, in creation order, brought up to date with the newest ones.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const;

    // For the searches by type: per type asked for, the components of that type (in creation order,
    // taken off when destroyed) and the newest component already looked at.
    struct TypeList {
        uint64_t seen = 0;
        std::vector<Component*> items;
    };
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
    size_t holes_ = 0; // nulls left in the lists by destroyed components, taken out now and then

    GameTime& time_;
    RoutineScheduler routines_;
    Physics physics_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order; null where destroyed, compacted at flush
    // The live components that take part in FixedUpdate, Update and LateUpdate, in creation order
    // (by serial), and a count of the changes to each list, so that a walk knows to find its place
    // again. Most components that take a call are switched off at any time (pooled, hidden screens):
    // the walks pass only the live ones.
    struct Caller {
        uint64_t serial;
        Component* component;
    };
    std::array<std::vector<Caller>, 3> liveCallers_;
    std::array<uint64_t, 3> callerChanges_{};
    static inline uint64_t nextId_ = 0;
    uint64_t id_ = ++nextId_;
    uint64_t nextSerial_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::array<std::string, 32> layerNames_;
    // Ordered by the objects' places in objects_, when not stale.
    mutable std::vector<GameObject*> roots_;
    mutable bool rootsStale_ = true;
    void RootRemove(GameObject& object);
    void RootInsert(GameObject& object);
    bool clearing_ = false;
};

template <class F>
void Scene::ForComponentsCreatedAfter(uint64_t& seen, F&& visit) const {
    size_t first = components_.size();
    while (first > 0) {
        const Component* c = components_[first - 1];
        if (c && c->serial_ <= seen) break;
        --first;
    }
    for (size_t i = first; i < components_.size(); ++i)
        if (Component* c = components_[i]) visit(*c);
    seen = nextSerial_;
}

template <class T>
const std::vector<Component*>& Scene::ComponentsOfType() const {
    TypeList& list = typeLists_[std::type_index(typeid(T))];
    ForComponentsCreatedAfter(list.seen, [&](Component& c) {
        if (detail::ComponentAs<T>(&c)) list.items.push_back(&c);
    });
    return list.items;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : ComponentsOfType<T>())
        if (!c->IsPendingDestroy() && (includeInactive || c->isActiveAndEnabled())) return detail::ComponentAs<T>(c);
    return nullptr;
}

template <class T, class P>
T* Scene::FindObjectOfType(P&& accept, bool includeInactive) const {
    for (Component* c : ComponentsOfType<T>())
        if (!c->IsPendingDestroy() && (includeInactive || c->isActiveAndEnabled()))
            if (T* t = detail::ComponentAs<T>(c); accept(*t)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : ComponentsOfType<T>())
        if (!c->IsPendingDestroy() && (includeInactive || c->isActiveAndEnabled()))
            out.push_back(detail::ComponentAs<T>(c));
    return out;
}

} // namespace orrivex::engine
