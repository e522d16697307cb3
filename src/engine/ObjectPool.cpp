/*
 * Keeps scene objects for reuse, with a list of idle handles for each pool name and a map from
 * every object made here to its pool. Get takes from the idle list or makes a new object; Return
 * finds the pool through the map and puts the object back. Both hold handles rather than pointers,
 * because the scene may destroy a pooled object at any time. Dead handles are skipped when met and
 * swept out by Forget.
 */
#include "engine/ObjectPool.h"

#include "engine/Log.h"

#include <algorithm>

namespace orrivex::engine {

void ObjectPool::Awake() { Instance = this; }

void ObjectPool::OnDestroy() {
    // A newer manager may have taken over Instance in its Awake; destroying the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

// For a name already in use, the initial size is made on top of the objects the pool has.
void ObjectPool::CreatePool(const std::string& poolName, Template source, GameObject* parent, int initialSize) {
    Pool& pool = pools_[poolName];
    pool.source = std::move(source);
    pool.parent = parent;
    Prewarm(poolName, initialSize);
}

bool ObjectPool::HasPool(const std::string& poolName) const { return pools_.count(poolName) != 0; }

// Checked at each use, since the chosen parent can be destroyed while the pool lives on.
GameObject& ObjectPool::ParentOf(Pool& pool) { return pool.parent.Alive() ? *pool.parent : gameObject(); }

GameObject& ObjectPool::Make(const std::string& poolName, Pool& pool) {
    GameObject& object = scene().Instantiate(pool.source, &ParentOf(pool));
    owners_[Key(object)] = poolName;
    ++pool.created;
    return object;
}

void ObjectPool::Prewarm(const std::string& poolName, int count) {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) {
        Log::Error("Object pool \"{}\" does not exist", poolName);
        return;
    }
    for (int i = 0; i < count; ++i) {
        GameObject& object = Make(poolName, it->second);
        object.SetActive(false);
        it->second.idle.emplace_back(&object);
    }
}

GameObject* ObjectPool::Get(const std::string& poolName, const Vec3& position, const Quat& rotation) {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) {
        Log::Error("Object pool \"{}\" does not exist", poolName);
        return nullptr;
    }
    // Owner entries outlive their objects until a sweep, so one runs at every 256th Get to keep
    // the map from growing without end.
    if (++getsSinceForget_ >= 256) Forget();
    Pool& pool = it->second;
    GameObject* object = nullptr;
    while (!pool.idle.empty() && !object) {
        Ref<GameObject> r = pool.idle.back();
        pool.idle.pop_back();
        if (r.Alive()) object = r.Get();
    }
    if (!object) {
        // A new object woke up where its template left it; it goes through one disable/enable so
        // that it starts at the asked-for place like a reused one.
        object = &Make(poolName, pool);
        object->SetActive(false);
    }
    object->transform().SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return object;
}

bool ObjectPool::Return(GameObject* object) {
    if (!object) {
        Log::Error("Object pool: cannot return a missing object");
        return false;
    }
    return Return(*object);
}

bool ObjectPool::Return(GameObject& object) {
    auto owner = owners_.find(Key(object));
    if (owner == owners_.end()) {
        Log::Error("Object pool: \"{}\" did not come from a pool", object.name);
        return false;
    }
    auto it = pools_.find(owner->second);
    // An object already marked for destruction is refused without an error, as it will be gone by
    // the end of the frame.
    if (it == pools_.end() || object.IsPendingDestroy()) return false;
    Pool& pool = it->second;
    Ref<GameObject> ref(object);
    // Returning twice keeps one entry: the object is handed out once per Get.
    if (std::find(pool.idle.begin(), pool.idle.end(), ref) != pool.idle.end()) return true;
    object.SetActive(false);
    GameObject& parent = ParentOf(pool);
    // Get leaves the parent alone, so whoever used the object may have moved it elsewhere.
    if (object.transform().parent() != &parent.transform()) object.transform().SetParent(&parent.transform(), false);
    pool.idle.push_back(ref);
    return true;
}

bool ObjectPool::IsPooled(const GameObject& object) const { return owners_.count(Key(object)) != 0; }

int ObjectPool::IdleCount(const std::string& poolName) const {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) return 0;
    return int(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                             [](const Ref<GameObject>& r) { return r.Alive(); }));
}

// Counts every object the pool ever made; destroyed ones are not taken off.
int ObjectPool::CreatedCount(const std::string& poolName) const {
    auto it = pools_.find(poolName);
    return it == pools_.end() ? 0 : it->second.created;
}

void ObjectPool::Forget() {
    getsSinceForget_ = 0;
    for (auto it = owners_.begin(); it != owners_.end();) {
        // Undoes Key: slot 5 with generation 2 is stored as 0x0000000500000002, the slot in the
        // high half and the generation in the low.
        uint32_t slot = uint32_t(it->first >> 32), generation = uint32_t(it->first);
        if (!ObjectRegistry::Resolve(slot, generation)) it = owners_.erase(it);
        else ++it;
    }
    for (auto& [name, pool] : pools_)
        pool.idle.erase(
            std::remove_if(pool.idle.begin(), pool.idle.end(), [](const Ref<GameObject>& r) { return !r.Alive(); }),
            pool.idle.end());
}

} // namespace orrivex::engine
