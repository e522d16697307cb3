// Colliders and the queries the game asks of them: rays against box colliders (first hit, optional
// layer mask, no length limit), rays against planes, and trigger contacts between a trigger and other
// colliders, reported once when they begin and once when they end.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace orrivex::engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // normalised
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f; // the plane is dot(normal, p) + distance = 0
    Plane() = default;
    Plane(const Vec3& inNormal, const Vec3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}
    // Distance along the ray to the plane, when the ray meets it in front of its origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    // World-space box: centre, half extents along the box's own axes, and those axes.
    struct Box {
        Vec3 center;
        Vec3 half;
        Vec3 axes[3];
    };
    // Kept by the collider until it or its placement changes.
    virtual const Box& WorldBox() const = 0;
    // Axis-aligned bounds of the world box.
    void Bounds(Vec3& min, Vec3& max) const;

    Collider() = default;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The bounds of the kept box, worked out with it.
    mutable Vec3 keptMin_{0.0f}, keptMax_{0.0f};
    // While live, the collider is linked into its Transform, whose moves (its own or an ancestor's)
    // set moved_; otherwise the kept box is checked against the Transform's version.
    bool watched_ = false;
    mutable bool moved_ = true;

private:
    friend class Physics;
    friend class Transform;
    Collider* nextOnTransform_ = nullptr;
    void Watch();
    void Unwatch();
    // Where the trigger step last found the collider: its place among the live colliders, and the
    // step's number.
    uint32_t stepIndex_ = 0;
    uint64_t stepStamp_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    const Box& WorldBox() const override;

private:
    // Most colliders stand still: the box is kept while the Transform's world placement (its version)
    // and the box's own centre and size are what they were when it was made.
    mutable Box kept_{};
    mutable Vec3 keptCenter_{0.0f}, keptSize_{0.0f};
    mutable uint32_t keptVersion_ = 0;
    mutable bool hasKept_ = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    bool queriesHitTriggers = true;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers) const;
    static std::optional<float> RayBox(const Ray& ray, const Collider::Box& box);
    static bool BoxesOverlap(const Collider::Box& a, const Collider::Box& b);

    // Finds trigger contacts that began or ended since the last call and tells both sides.
    void StepTriggers();

    void Add(Collider& c);
    void Remove(Collider& c);
    size_t ColliderCount() const { return colliders_.size(); }

private:
    struct Entry {
        Collider* c;
        const Collider::Box* box;
        Vec3 min, max;
        bool trigger;
    };
    using Key = std::pair<uint64_t, uint64_t>; // (trigger handle, other handle)
    std::vector<Collider*> colliders_;
    std::vector<Key> contacts_; // sorted
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contactRefs_;
    // Scratch space kept between frames so the step does not allocate.
    std::vector<Entry> live_;
    std::vector<Key> now_;
    std::vector<uint32_t> order_, active_, activeSolid_;
    std::vector<uint8_t> placed_;
    std::vector<float> starts_;
    // Last step's order along the axis as colliders (a removed one is nulled), and that axis.
    std::vector<Collider*> sortedColliders_;
    int orderAxis_ = -1;
    uint64_t stepStamp_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began_, ended_;
    std::vector<Ref<Component>> receivers_;

    // Tells the components of both sides (the trigger's first) that their contact began or ended.
    void TellBoth(Collider& trigger, Collider& other, bool enter);
};

} // namespace orrivex::engine
