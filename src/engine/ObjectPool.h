// Hands out scene objects by pool name and takes them back, so effects, bolts and list rows that come
// and go all the time are made once and reused. Each pool has a template that makes a new object when
// the pool is empty, and a parent that idle objects wait under (inactive).
//
// Get places the object and then activates it, so its enable calls (an effect playing on enable, a
// lifetime starting) already see where it is. Return deactivates it and puts it back under the pool's
// parent. An object that did not come from a pool is not taken: Return logs an error, changes nothing
// and returns false, so the caller can destroy it instead.
// One pool manager per scene, on an object of its own, registered as `Instance` while it lives.
#pragma once

#include "engine/Component.h"
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace orrivex::engine {

class ObjectPool : public Component {
public:
    static inline ObjectPool* Instance = nullptr;

    // Adds a pool; with no parent its idle objects wait under the manager's object. A second pool of
    // the same name replaces the first one's template and parent, keeping its objects.
    void CreatePool(const std::string& poolName, Template source, GameObject* parent = nullptr, int initialSize = 0);
    bool HasPool(const std::string& poolName) const;
    // Makes idle objects up front so the first Gets do not build anything.
    void Prewarm(const std::string& poolName, int count);

    // An active object of the pool at the world position and rotation; null (and an error) for an
    // unknown pool.
    GameObject* Get(const std::string& poolName, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0));
    bool Return(GameObject& object);
    bool Return(GameObject* object);

    // Whether the object was made by one of the pools (so Return would take it).
    bool IsPooled(const GameObject& object) const;
    int IdleCount(const std::string& poolName) const;
    int CreatedCount(const std::string& poolName) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Pool {
        Template source;
        Ref<GameObject> parent;
        std::vector<Ref<GameObject>> idle;
        int created = 0;
    };
    static uint64_t Key(const GameObject& o) { return (uint64_t(o.Slot()) << 32) | o.Generation(); }
    GameObject& ParentOf(Pool& pool);
    GameObject& Make(const std::string& poolName, Pool& pool);
    void Forget(); // drops entries of objects destroyed behind the pool's back

    std::map<std::string, Pool> pools_;
    std::unordered_map<uint64_t, std::string> owners_; // object -> pool name
    int getsSinceForget_ = 0;
};

} // namespace orrivex::engine
