// Where an object is: local position, rotation and scale under its parent, and the world matrices
// derived from them (cached, recomputed when read after the object or an ancestor moved; setting a
// value the transform already holds, bit for bit, is no move). The parent/child
// links of the object tree live here too.
#pragma once

#include "engine/MathTypes.h"

#include <string_view>
#include <vector>

namespace orrivex::engine {

class Collider;
class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 right() const { return rotation() * math::Right; }
    Vec3 up() const { return rotation() * math::Up; }

    void LookAt(const Vec3& target, const Vec3& worldUp = math::Up);
    void LookAt(const Transform& target, const Vec3& worldUp = math::Up) { LookAt(target.position(), worldUp); }
    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its place in the world; otherwise its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped when this transform's world placement goes stale (it or an ancestor moved since it was
    // last read); further moves before the next read do not bump it again.
    uint32_t version() const { return version_; }

private:
    friend class Scene;
    friend class Collider;
    void MarkDirty();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    // What is derived from the ancestors, each recomputed when read after a move. A stale value here
    // means the same value is stale in every descendant (reading one reads the ancestors' first), so a
    // move stops marking at a transform that is already stale throughout.
    enum Stale : uint8_t { StaleMatrix = 1, StaleRotation = 2, StaleScale = 4, StaleInverse = 8, StaleAll = 15 };
    mutable Mat4 world_{1.0f};
    mutable Mat4 inverseWorld_{1.0f}; // the inverse of world_, for the children placed in world space
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
    mutable uint8_t stale_ = StaleAll;
    uint32_t version_ = 0;
    // The live colliders on this object, linked through them: a move marks their boxes stale, so a
    // collider that has not moved keeps its box without reading the transform.
    Collider* colliders_ = nullptr;
};

} // namespace orrivex::engine
