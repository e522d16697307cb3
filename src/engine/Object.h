// Identity of everything that lives in a scene (objects and components) and the handles that refer to
// them. A handle is a slot index with a generation: once its target is destroyed the handle answers
// "gone" instead of pointing at freed memory, however long it was kept.
#pragma once

#include <cstdint>
#include <vector>
#include <version>

namespace orrivex::engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    // Marked when Destroy was asked for; the object lives until the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

protected:
    bool pendingDestroy_ = false;
    friend class Scene;

private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
struct RegistryEntry {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct RegistryTable {
    std::vector<RegistryEntry> entries; // slot 0 is never used (made with the first object)
    std::vector<uint32_t> free;
    uint32_t live = 0;
};
} // namespace detail

// The process-wide slot table behind handles. Generations only grow, so a handle from a scene that has
// been torn down never matches an object of a later scene.
class ObjectRegistry {
public:
    // Every handle's read comes here, many times a frame: kept inline.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= table_.entries.size()) return nullptr;
        const Entry& e = table_.entries[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static uint32_t LiveCount() { return table_.live; }

private:
    friend class Object;
    static void Register(Object* object, uint32_t& slot, uint32_t& generation);
    static void Unregister(uint32_t slot);

    using Entry = detail::RegistryEntry;
    using Table = detail::RegistryTable;
    // Constant-initialised where the library's vector allows it (the browser's C++ library does not
    // yet), so it is there before any object whatever the order of static objects; no object is made
    // before main either way.
#if defined(__cpp_lib_constexpr_vector) && __cpp_lib_constexpr_vector >= 201907L
    static constinit inline Table table_{};
#else
    static inline Table table_{};
#endif
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    void Reset(T* target = nullptr) {
        if (target) {
            slot_ = target->Slot();
            generation_ = target->Generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::Resolve(slot_, generation_));
    }
    // Gone, or asked to be destroyed this frame.
    bool Alive() const {
        T* t = Get();
        return t && !t->IsPendingDestroy();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace orrivex::engine
