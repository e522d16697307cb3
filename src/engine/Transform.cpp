/*
 * Keeps the local values as the truth and works out world values from them only when they are
 * read. A setter that changes something calls MarkDirty, which flags this transform and its
 * descendants; a later read climbs to the nearest ancestor whose value is still fresh and stores
 * the results on the way back. World-space setters convert through the parent and end in the local
 * setters, while SetParent relinks the tree and writes the local values directly.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace orrivex::engine {

// Stops early only when all four flags are set. Reading any derived value of a descendant clears
// at least one flag in every ancestor, so a transform that is wholly stale has no fresh value
// below it. After a read of position() alone the flags are 14, not 15, and the next move walks the
// children again.
void Transform::MarkDirty() {
    if (stale_ == StaleAll) return; // and so is every descendant
    stale_ = StaleAll;
    ++version_;
    for (Collider* c = colliders_; c; c = c->nextOnTransform_) c->moved_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

namespace {
// Bit for bit, so that 0 and -0 (which later arithmetic tells apart) count as different.
// memcpy rather than std::bit_cast, which the browser's C++ library lacks.
bool SameBits(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool SameBits(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(const Quat& a, const Quat& b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
} // namespace

// Animations, labels and turrets set the same value frame after frame: only a real change makes the
// derived values (and what is kept from them, such as colliders' boxes) stale.
void Transform::SetLocalPosition(const Vec3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Normalized before the comparison because the stored value is; otherwise a repeated
    // unnormalized input would look like a change each time.
    const Quat n = glm::normalize(q);
    if (SameBits(localRotation_, n)) return;
    localRotation_ = n;
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (stale_ & StaleMatrix) {
        // Translation * rotation * scale, written out: the products with the identity's zeros and
        // ones that two full multiplications would spend give these same numbers.
        Mat4 local = glm::mat4_cast(localRotation_);
        // Scaling the columns applies the scale before the rotation, along the object's own axes.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1.0f);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= uint8_t(~StaleMatrix);
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    if (stale_ & StaleInverse) {
        inverseWorld_ = glm::inverse(localToWorldMatrix());
        stale_ &= uint8_t(~StaleInverse);
    }
    return inverseWorld_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    if (stale_ & StaleRotation) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        stale_ &= uint8_t(~StaleRotation);
    }
    return worldRotation_;
}

// A product per axis that ignores rotation between levels, so it is exact only while the axes line
// up. Under a parent scaled (2, 1, 1), a child turned 90 degrees about z still reports (2, 1, 1),
// though its own y axis is the one stretched.
Vec3 Transform::lossyScale() const {
    if (stale_ & StaleScale) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        stale_ &= uint8_t(~StaleScale);
    }
    return worldScale_;
}

// The local value is what the parent's matrix would carry to p: under an unrotated parent at x =
// 10 with scale 2, world x = 14 is stored as 2.
void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

// Both conversions depend on the parent alone, so their order does not matter. If both values
// change, the second MarkDirty returns at once and the descendants are walked only once.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: a length of 1 moves one world unit whatever the
    // object's scale.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat r = math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read before relinking, while they still derive from the old parent. These reads also clear
    // flags, so the MarkDirty below cannot return early and does reach the descendants.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    ++Component::interfaceStateVersion;
    Component::NoteHitChange(*owner_);
    for (const auto& c : owner_->components())
        if (c->interfaceRole() == Component::InterfaceRole::RectTransform)
            ++Component::rectVersion, ++Component::interfaceTreeVersion;
    const bool wasRoot = !parent_;
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Told only when the object becomes a root or stops being one; a move between two parents
    // leaves the scene's roots as they were.
    if (wasRoot != !parent_) owner_->scene().RootChanged(*owner_, !parent_);
    if (worldPositionStays) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(pos, 1.0f)) : pos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rot) : rot;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 3 under a parent of scale 2 becomes 1.5. An axis where the parent's scale is
        // 0 cannot be divided and takes the world scale as it is.
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    }
    MarkDirty();
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Takes the first child that matches each name and never backtracks: with two children "a", of
// which only the second holds "b", "a/b" gives null. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The limit is the count of the other siblings, as this one is already taken out. Moving A to
    // 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    ++version_;
    ++Component::interfaceStateVersion;
    Component::NoteHitChange(*owner_);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

} // namespace orrivex::engine
