/*
 * Holds the game objects and moves their components through life: Register numbers them, Activate
 * gives Awake and OnEnable, RunPendingStarts gives Start, and the phase methods call those that
 * are live and started. Destroy marks and queues; the hooks and the freeing wait for
 * FlushDestroyed. Several lists describe the same things and must change together: objects_ with
 * sceneIndex_, roots_ sorted by that index, components_ with sceneSlot_, and liveCallers_ sorted
 * by serial number.
 */
#include "engine/Scene.h"

#include "engine/GameTime.h"

#include <algorithm>

namespace orrivex::engine {

Scene::Scene(GameTime& time) : time_(time), routines_(time) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

Scene::~Scene() {
    ++Component::interfaceStateVersion;
    Component::HitTestsChanged();
    Clear();
    if (Instance == this) Instance = nullptr;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& obj = *owned;
    obj.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (!rootsStale_) roots_.push_back(&obj); // the last object, so the last root

    if (parent) obj.transform().SetParent(&parent->transform(), false);
    return obj;
}

GameObject& Scene::Instantiate(const Template& source, GameObject* parent) {
    GameObject& root = source(*this);
    if (parent) root.transform().SetParent(&parent->transform(), false);
    return root;
}

GameObject& Scene::Instantiate(const Template& source, const Vec3& position, const Quat& rotation, GameObject* parent) {
    GameObject& root = Instantiate(source, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

void Scene::Register(Component& component) {
    // Serial numbers rise and are not reused, so ordering by them is creation order; the binary
    // searches in the caller and type lists depend on it.
    component.serial_ = ++nextSerial_;
    if (component.interfaceRole_ == Component::InterfaceRole::RectTransform) {
        ++Component::rectVersion, ++Component::interfaceTreeVersion;
        Component::NoteHitChange(*component.owner_);
    }
    component.sceneSlot_ = uint32_t(components_.size());
    components_.push_back(&component);
}

// Each bit of frameCalls_ stands for one list: 6 (binary 110) means lists 1 and 2, Update and
// LateUpdate. Inserting at the lower bound keeps creation order. A call that changes nothing
// leaves callerChanges_ alone; a real change raises it, which tells a walk in progress that its
// index may be off.
void Scene::LiveChanged(Component& c, bool live) {
    for (size_t call = 0; call < liveCallers_.size(); ++call) {
        if (!(c.frameCalls_ & (1u << call))) continue;
        auto& list = liveCallers_[call];
        auto at = std::lower_bound(list.begin(), list.end(), c.serial_,
                                   [](const Caller& a, uint64_t serial) { return a.serial < serial; });
        const bool listed = at != list.end() && at->component == &c;
        if (live == listed) continue;
        if (live) list.insert(at, Caller{c.serial_, &c});
        else list.erase(at);
        ++callerChanges_[call];
    }
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

// Awake runs once in a component's life, OnEnable each time it goes live, and Start is left to
// RunPendingStarts. Each hook may change the component, so its state is asked again afterwards.
void Scene::Activate(Component& c) {
    if (c.IsPendingDestroy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Ref<Component> self(c);
        c.Awake();
        // Awake may have destroyed the component or switched its object off; self tells whether it
        // still exists. awoken_ stays set, so a later activation goes straight to OnEnable.
        if (!self || c.IsPendingDestroy() || !c.owner_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) {
        // Set before OnEnable, so an Activate from inside the hook does not call it again.
        c.live_ = true;
        if (c.interfaceRole_ != Component::InterfaceRole::None) {
            ++Component::interfaceStateVersion;
            Component::NoteHitChange(*c.owner_);
        }
        LiveChanged(c, true);
        c.OnEnable();
    }
    if (c.enabled_) QueueStart(c);
}

void Scene::Deactivate(Component& c) {
    if (c.live_) {
        c.live_ = false;
        if (c.interfaceRole_ != Component::InterfaceRole::None) {
            ++Component::interfaceStateVersion;
            Component::NoteHitChange(*c.owner_);
        }
        LiveChanged(c, false);
        c.OnDisable();
    }
    // Outside the test above, because a component that is not live can still own routines.
    routines_.StopAll(&c);
}

template <class F>
void Scene::ForEachLive(F&& call, bool startedOnly) {
    // Components added during the walk wait for the next frame; destroyed ones are skipped.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || c->IsPendingDestroy() || (startedOnly && !c->started_) || !c->isActiveAndEnabled()) continue;
        call(*c);
    }
}

template <class F>
void Scene::ForEachLiveCaller(size_t call, F&& visit) {
    // As a walk of every component that takes the call would go: in creation order, those made during
    // the walk left for the next frame, each asked just before its turn whether it is live and started,
    // so one that a call before it switches on or off is called or passed as it would be there.
    const auto& list = liveCallers_[call];
    const uint64_t last = nextSerial_;
    uint64_t visited = 0;
    uint64_t changes = callerChanges_[call];
    size_t i = 0;
    while (true) {
        if (callerChanges_[call] != changes) {
            changes = callerChanges_[call];
            // A change may have shifted the list, so the place is found again as the first serial
            // above the last one visited. With 2, 5, 9 and 5 just visited, i is 2; if 2 leaves the
            // list, 9 moves to index 1 and the old i would pass it over.
            i = size_t(std::upper_bound(list.begin(), list.end(), visited,
                                        [](uint64_t serial, const Caller& a) { return serial < a.serial; }) -
                       list.begin());
        }
        if (i >= list.size() || list[i].serial > last) break;
        Component* c = list[i].component;
        visited = list[i].serial;
        ++i;
        if (c->IsPendingDestroy() || !c->started_ || !c->isActiveAndEnabled()) continue;
        visit(*c);
    }
}

void Scene::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Swapped out because Start can queue more components; the outer loop takes those in the
        // same call.
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        // A component destroyed while queued is taken off the queue, so every entry is alive here.
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || c->IsPendingDestroy()) continue;
            if (!c->isActiveAndEnabled()) continue; // queued again when it is enabled
            c->started_ = true;
            c->Start();
        }
    }
}

// The number passed is the frameCalls_ bit for this call: 0 FixedUpdate, 1 Update, 2 LateUpdate.
// Component calls come first, so routines resumed afterwards see their results.
void Scene::FixedStep() {
    ForEachLiveCaller(0, [](Component& c) { c.FixedUpdate(); });
    routines_.ResumeFixedStep();
}

void Scene::Update() {
    ForEachLiveCaller(1, [](Component& c) { c.Update(); });
    routines_.ResumeFrameWaits();
}

void Scene::LateUpdate() {
    ForEachLiveCaller(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::TriggerContacts() { physics_.StepTriggers(); }

void Scene::EndOfFrame() { routines_.ResumeEndOfFrame(); }

// Marks the whole subtree now and leaves the freeing to FlushDestroyed. Until then the object
// stays in memory, but the frame calls and the finds pass it over. A second call does nothing.
void Scene::Destroy(GameObject& object) {
    if (object.IsPendingDestroy()) return;
    Component::NoteHitRemoval(object);
    MarkPendingDestroy(object);
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsPendingDestroy()) return;
    if (component.interfaceRole_ != Component::InterfaceRole::None) Component::NoteHitRemoval(*component.owner_);
    component.pendingDestroy_ = true;
    if (component.interfaceRole_ != Component::InterfaceRole::None) ++Component::interfaceStateVersion;
    if (component.interfaceRole_ == Component::InterfaceRole::RectTransform)
        ++Component::rectVersion, ++Component::interfaceTreeVersion;
    componentDestroyQueue_.push_back(&component);
}

void Scene::MarkPendingDestroy(GameObject& object) {
    object.pendingDestroy_ = true;
    for (auto& c : object.components_) {
        c->pendingDestroy_ = true;
        if (c->interfaceRole_ != Component::InterfaceRole::None) ++Component::interfaceStateVersion;
        if (c->interfaceRole_ == Component::InterfaceRole::RectTransform)
            ++Component::rectVersion, ++Component::interfaceTreeVersion;
    }
    for (Transform* child : object.transform().children()) MarkPendingDestroy(child->gameObject());
}

// Children come before parents: A with children B and C, where B holds D, gives D, B, C, A.
void Scene::CollectDestroyed(GameObject& object, std::vector<GameObject*>& out) {
    for (Transform* child : object.transform().children()) CollectDestroyed(child->gameObject(), out);
    out.push_back(&object);
}

// Ends a component without freeing it; the caller erases the owning pointer. The order is
// OnDisable if live, then its routines stopped, then OnDestroy, which a component that never had
// Awake does not get.
void Scene::DestroyComponentNow(Component& c) {
    if (c.interfaceRole_ != Component::InterfaceRole::None) ++Component::interfaceStateVersion;
    if (c.live_) {
        c.live_ = false;
        LiveChanged(c, false);
        c.OnDisable();
    }
    routines_.StopAll(&c);
    if (c.awoken_) c.OnDestroy();
    // Its places are known; the lists are compacted after the flush.
    if (c.sceneSlot_ < components_.size() && components_[c.sceneSlot_] == &c) components_[c.sceneSlot_] = nullptr;
    // The slot is nulled rather than erased, since a walk may be going through components_ by
    // index; Compact removes the nulls later.
    ++holes_;
    // The lists by type are in creation order: found by the serial number.
    for (auto& [type, list] : typeLists_) {
        auto at = std::lower_bound(list.items.begin(), list.items.end(), c.serial_,
                                   [](const Component* a, uint64_t serial) { return a->serial_ < serial; });
        if (at != list.items.end() && *at == &c) list.items.erase(at);
    }
    // A queued pointer would dangle once the component is freed.
    if (c.startQueued_)
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
}

// Works in three passes: the hooks run while the whole tree still exists, then the root leaves its
// parent, then the objects are freed, children first.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed; // children first
    CollectDestroyed(root, doomed);
    for (GameObject* obj : doomed) {
        std::vector<Component*> comps;
        for (auto& c : obj->components_) comps.push_back(c.get());
        for (Component* c : comps) DestroyComponentNow(*c);
    }
    if (!root.transform().parent()) RootRemove(root);
    root.transform().DetachFromParent();
    for (GameObject* obj : doomed) {
        // The children were freed in earlier turns, so these pointers already dangle.
        obj->transform().children_.clear();
        size_t idx = obj->sceneIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        // The last object fills the gap: with five objects and place 1 freed, the one at place 4
        // moves to place 1 and its sceneIndex_ becomes 1. Nothing else shifts, but objects_ does
        // not stay in creation order.
        if (idx != objects_.size() - 1) {
            GameObject& moved = *objects_.back();
            // A root that moves to another place moves in the list of roots too (the destroyed
            // tree's own root, detached just now, is in no list).
            const bool movedRoot = !moved.transform().parent() && &moved != &root;
            // Out before the index changes and back in after it, because RootInsert searches a
            // list sorted by sceneIndex_.
            if (movedRoot) RootRemove(moved);
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->sceneIndex_ = idx;
            if (movedRoot) RootInsert(moved);
        }
        objects_.pop_back();
        owned->components_.clear();
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy hooks may destroy more; keep going until the queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject& owner = *c->owner_;
            if (owner.IsPendingDestroy()) continue; // goes with its object
            DestroyComponentNow(*c);
            auto& list = owner.components_;
            // The owner's list holds the component, so this erase frees it, after its hooks have
            // run.
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* o : objs) {
            bool exists = o->sceneIndex_ < objects_.size() && objects_[o->sceneIndex_].get() == o;
            if (!exists) continue;
            // A child destroyed together with its parent goes with the parent.
            bool parentDoomed = false;
            for (Transform* p = o->transform().parent(); p; p = p->parent())
                if (p->gameObject().IsPendingDestroy()) parentDoomed = true;
            if (parentDoomed) continue;
            DestroyNow(*o);
        }
    }
    Compact();
}

// With 800 slots the limit is 800 / 8 + 64 = 164 nulls. Removal keeps the order but shifts later
// entries, so sceneSlot_ is written anew.
void Scene::Compact() {
    // The walks skip nulls: taking them out costs a pass over every list, so it waits until they are
    // a good part of the list.
    if (holes_ == 0 || holes_ < components_.size() / 8 + 64) return;
    holes_ = 0;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = uint32_t(i);
}

// Goes through Destroy and the flush so that components get their OnDisable and OnDestroy before
// the lists are dropped. clearing_ turns away a Clear called from one of those hooks.
void Scene::Clear() {
    if (clearing_) return;
    clearing_ = true;
    const std::vector<GameObject*> roots = Roots();
    for (GameObject* root : roots) Destroy(*root);
    FlushDestroyed();
    objects_.clear();
    rootsStale_ = true;
    components_.clear();
    for (auto& list : liveCallers_) list.clear();
    typeLists_.clear();
    holes_ = 0;
    pendingStart_.clear();
    clearing_ = false;
}

// While rootsStale_ is set the upkeep is skipped, as Roots() rebuilds the whole list.
void Scene::RootRemove(GameObject& object) {
    if (rootsStale_) return;
    // Objects made last come and go most: search from the end.
    auto at = std::find(roots_.rbegin(), roots_.rend(), &object);
    // A reverse iterator's base() lies one past its element, so next() is needed to erase the
    // element itself.
    if (at != roots_.rend()) roots_.erase(std::next(at).base());
}

void Scene::RootInsert(GameObject& object) {
    if (rootsStale_) return;
    auto at = std::lower_bound(roots_.begin(), roots_.end(), object.sceneIndex_,
                               [](const GameObject* o, size_t index) { return o->sceneIndex_ < index; });
    roots_.insert(at, &object);
}

void Scene::RootChanged(GameObject& object, bool root) {
    if (root) RootInsert(object);
    else RootRemove(object);
}

// Built on demand by walking objects_ in order, which gives the sorting by sceneIndex_ that
// RootInsert needs. The reference is to the live list, so Clear copies it.
const std::vector<GameObject*>& Scene::Roots() const {
    if (rootsStale_) {
        roots_.clear();
        for (auto& o : objects_)
            if (!o->transform().parent()) roots_.push_back(o.get());
        rootsStale_ = false;
    }
    return roots_;
}

// A path must begin at a root: Canvas/Panel/Title looks for a root named Canvas and asks it for
// Panel/Title, trying further roots of that name if the hit is missing or inactive. A plain name
// matches at any depth. Among several matches the first in objects_ wins, which need not be the
// oldest.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
        std::string_view rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        for (auto& o : objects_) {
            if (o->transform().parent() || o->name != first || o->IsPendingDestroy()) continue;
            GameObject* hit = o->Find(rest);
            if (hit && hit->activeInHierarchy()) return hit;
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->name == nameOrPath && !o->IsPendingDestroy() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && !o->IsPendingDestroy() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && !o->IsPendingDestroy() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Unnamed layers are skipped, so an empty name gives -1 and not the first free layer.
int Scene::NameToLayer(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layerNames_[size_t(i)].empty() && layerNames_[size_t(i)] == name) return i;
    return -1;
}

const std::string& Scene::LayerToName(int layer) const {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? layerNames_[size_t(layer)] : empty;
}

void Scene::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) layerNames_[size_t(layer)] = std::move(name);
}

// Default (0) and UI (5) give 1 + 32 = 33; unknown names add nothing.
int Scene::LayerMask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// Passing false reaches components that have not had Start yet; inactive or disabled ones are left
// out.
void Scene::SendApplicationPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachLive([&](Component& c) { c.OnApplicationFocus(focused); }, false);
}

void Scene::SendApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); }, false);
}

} // namespace orrivex::engine
