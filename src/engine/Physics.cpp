#include "engine/Physics.h"

#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orrivex::engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-7f) return std::nullopt;
    float t = -(glm::dot(normal, ray.origin) + distance) / denom;
    if (t < 0.0f) return std::nullopt;
    return t;
}

void Collider::Bounds(Vec3& min, Vec3& max) const {
    Box b = WorldBox();
    Vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(b.axes[i]) * b.half[i];
    min = b.center - extent;
    max = b.center + extent;
}

void Collider::OnEnable() { scene().physics().Add(*this); }
void Collider::OnDisable() { scene().physics().Remove(*this); }

Collider::Box BoxCollider::WorldBox() const {
    const Transform& t = transform();
    Box b;
    b.center = t.TransformPoint(center);
    Quat r = t.rotation();
    Vec3 s = glm::abs(t.lossyScale());
    b.axes[0] = r * math::Right;
    b.axes[1] = r * math::Up;
    b.axes[2] = r * math::Forward;
    b.half = glm::abs(size) * s * 0.5f;
    return b;
}

std::optional<float> Physics::RayBox(const Ray& ray, const Collider::Box& box) {
    // Slab test in the box's own axes.
    Vec3 d = box.center - ray.origin;
    float tMin = 0.0f, tMax = Infinity;
    for (int i = 0; i < 3; ++i) {
        float e = glm::dot(box.axes[i], d);
        float f = glm::dot(box.axes[i], ray.direction);
        if (std::abs(f) > 1e-9f) {
            float t1 = (e + box.half[i]) / f;
            float t2 = (e - box.half[i]) / f;
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return std::nullopt;
        } else if (-e - box.half[i] > 0.0f || -e + box.half[i] < 0.0f) {
            return std::nullopt;
        }
    }
    return tMin;
}

bool Physics::BoxesOverlap(const Collider::Box& a, const Collider::Box& b) {
    // Separating axis test over the 15 candidate axes.
    Vec3 t = b.center - a.center;
    auto separated = [&](const Vec3& axis) {
        float len = glm::length(axis);
        if (len < 1e-6f) return false;
        Vec3 n = axis / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(glm::dot(a.axes[i], n));
            rb += b.half[i] * std::abs(glm::dot(b.axes[i], n));
        }
        return std::abs(glm::dot(t, n)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& rayIn, float maxDistance, int layerMask) const {
    Ray ray{rayIn.origin, glm::normalize(rayIn.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders_) {
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        if (!(layerMask & (1 << c->gameObject().layer()))) continue;
        if (auto t = RayBox(ray, c->WorldBox()); t && *t <= maxDistance) hits.push_back({c, *t, ray.GetPoint(*t)});
    }
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) const {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void Physics::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void Physics::Remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

namespace {
uint64_t Key(const Collider& c) { return (uint64_t(c.Slot()) << 32) | c.Generation(); }
void TellBoth(Collider& trigger, Collider& other, bool enter) {
    // The callbacks may destroy or deactivate either side; hold handles, not pointers.
    Ref<Collider> a(trigger), b(other);
    auto tell = [&](Ref<Collider>& self, Ref<Collider>& them) {
        if (!self || !them) return;
        auto comps = self->gameObject().GetComponents<Component>();
        std::vector<Ref<Component>> refs(comps.begin(), comps.end());
        for (auto& r : refs) {
            if (!r || !them || !r->isActiveAndEnabled()) continue;
            if (enter)
                r->OnTriggerEnter(*them);
            else
                r->OnTriggerExit(*them);
        }
    };
    tell(a, b);
    tell(b, a);
}
} // namespace

void Physics::StepTriggers() {
    struct Entry { Collider* c; Collider::Box box; Vec3 min, max; };
    std::vector<Entry> live;
    live.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        Entry e{c, c->WorldBox(), {}, {}};
        c->Bounds(e.min, e.max);
        live.push_back(e);
    }
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Collider*, Collider*>> began;
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i].c->isTrigger) continue;
        for (size_t j = 0; j < live.size(); ++j) {
            if (i == j) continue;
            if (live[j].c->isTrigger && j < i) continue; // trigger pairs once
            if (&live[i].c->gameObject() == &live[j].c->gameObject()) continue;
            auto& a = live[i];
            auto& b = live[j];
            if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
                a.max.z < b.min.z || b.max.z < a.min.z)
                continue;
            if (!BoxesOverlap(a.box, b.box)) continue;
            auto key = std::make_pair(Key(*a.c), Key(*b.c));
            now.insert(key);
            if (!contacts_.count(key)) began.emplace_back(a.c, b.c);
        }
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> kept;
    for (auto& [ta, tb] : contactRefs_) {
        if (!ta || !tb) continue; // a side is gone: nothing left to tell
        auto key = std::make_pair(Key(*ta), Key(*tb));
        if (now.count(key))
            kept.emplace_back(ta, tb);
        else
            ended.emplace_back(ta, tb);
    }
    contacts_ = std::move(now);
    contactRefs_ = std::move(kept);
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> beganRefs;
    for (auto& [a, b] : began) beganRefs.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
    for (auto& p : beganRefs) contactRefs_.push_back(p);
    for (auto& [a, b] : beganRefs)
        if (a && b) TellBoth(*a, *b, true);
    for (auto& [a, b] : ended)
        if (a && b) TellBoth(*a, *b, false);
}

} // namespace orrivex::engine
