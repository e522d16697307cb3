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

namespace {
void BoxBounds(const Collider::Box& b, Vec3& min, Vec3& max) {
    Vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(b.axes[i]) * b.half[i];
    min = b.center - extent;
    max = b.center + extent;
}
} // namespace

void Collider::Bounds(Vec3& min, Vec3& max) const {
    WorldBox();
    min = keptMin_;
    max = keptMax_;
}

Collider::~Collider() { Unwatch(); }

void Collider::Watch() {
    if (watched_) return;
    Transform& t = transform();
    nextOnTransform_ = t.colliders_;
    t.colliders_ = this;
    watched_ = true;
    moved_ = true; // it may have moved while no one was watching
}

void Collider::Unwatch() {
    if (!watched_) return;
    for (Collider** at = &transform().colliders_; *at; at = &(*at)->nextOnTransform_) {
        if (*at == this) {
            *at = nextOnTransform_;
            break;
        }
    }
    nextOnTransform_ = nullptr;
    watched_ = false;
}

void Collider::OnEnable() {
    Watch();
    scene().physics().Add(*this);
}
void Collider::OnDisable() {
    scene().physics().Remove(*this);
    Unwatch();
}

const Collider::Box& BoxCollider::WorldBox() const {
    // A watched collider that has not moved is answered without touching its Transform.
    if (watched_ ? !moved_ && hasKept_ && keptCenter_ == center && keptSize_ == size
                 : hasKept_ && keptVersion_ == transform().version() && keptCenter_ == center && keptSize_ == size)
        return kept_;
    const Transform& t = transform();
    Box& b = kept_;
    b.center = t.TransformPoint(center);
    Quat r = t.rotation();
    Vec3 s = glm::abs(t.lossyScale());
    b.axes[0] = r * math::Right;
    b.axes[1] = r * math::Up;
    b.axes[2] = r * math::Forward;
    b.half = glm::abs(size) * s * 0.5f;
    BoxBounds(b, keptMin_, keptMax_);
    // Reading the placement above left it fresh, so any later move grows the version.
    keptVersion_ = t.version();
    keptCenter_ = center;
    keptSize_ = size;
    hasKept_ = true;
    moved_ = false;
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
    // Boxes turned the same way (the usual case: both unrotated) are settled by their face axes.
    bool aligned = true;
    for (int i = 0; i < 3 && aligned; ++i) aligned = glm::dot(a.axes[i], b.axes[i]) > 0.99999f;
    if (aligned) return true;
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
    std::replace(sortedColliders_.begin(), sortedColliders_.end(), &c, static_cast<Collider*>(nullptr));
}

namespace {
uint64_t KeyOf(const Collider& c) { return (uint64_t(c.Slot()) << 32) | c.Generation(); }
} // namespace

void Physics::TellBoth(Collider& trigger, Collider& other, bool enter) {
    // The callbacks may destroy or deactivate either side; hold handles, not pointers.
    Ref<Collider> a(trigger), b(other);
    auto tell = [&](Ref<Collider>& self, Ref<Collider>& them) {
        if (!self || !them) return;
        receivers_.clear();
        for (const auto& c : self->gameObject().components())
            if (!c->IsPendingDestroy()) receivers_.emplace_back(c.get());
        for (auto& r : receivers_) {
            if (!r || !them || !r->isActiveAndEnabled()) continue;
            if (enter) r->OnTriggerEnter(*them);
            else r->OnTriggerExit(*them);
        }
    };
    tell(a, b);
    tell(b, a);
}

void Physics::StepTriggers() {
    live_.clear();
    const uint64_t stamp = ++stepStamp_;
    for (Collider* c : colliders_) {
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        const Collider::Box& box = c->WorldBox();
        c->stepIndex_ = uint32_t(live_.size());
        c->stepStamp_ = stamp;
        live_.push_back(Entry{c, &box, c->keptMin_, c->keptMax_, c->isTrigger});
    }
    now_.clear();
    // Sweep along the axis (x or z) on which the boxes spread the most, so that the battlefield's
    // lanes, which line colliders up along one axis, do not put them all in one range. Only boxes whose
    // ranges meet on that axis are compared. The pairs are then taken in the order of a walk of each
    // trigger in turn against every other collider (in the order they were enabled), so that contacts
    // begin in that order whatever the boxes' positions and whichever axis was swept.
    int axis = 0;
    if (!live_.empty()) {
        Vec3 lo = live_[0].min, hi = live_[0].min;
        for (const Entry& e : live_) {
            lo = glm::min(lo, e.min);
            hi = glm::max(hi, e.min);
        }
        if (hi.z - lo.z > hi.x - lo.x) axis = 2;
    }
    // The sort reads each box's start on the axis from a list of its own, close together.
    starts_.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) starts_[i] = live_[i].min[axis];
    auto before = [&](uint32_t a, uint32_t b) {
        const float ma = starts_[a], mb = starts_[b];
        return ma < mb || (ma == mb && a < b);
    };
    // Boxes move little from one frame to the next, and a few colliders come and go: last step's order
    // of the colliders still here, with the new ones after it, is nearly sorted, and an insertion sort
    // finishes it in about one pass. Either way the order is the one the comparison defines (it ties no
    // two boxes), so the result is the same as a fresh sort's.
    const size_t n = live_.size();
    const bool kept = axis == orderAxis_;
    size_t fresh = n;
    if (kept) {
        order_.clear();
        for (Collider* c : sortedColliders_)
            if (c && c->stepStamp_ == stamp) order_.push_back(c->stepIndex_);
        fresh = n - order_.size();
        if (fresh > 0) {
            placed_.assign(n, 0);
            for (uint32_t k : order_) placed_[k] = 1;
            for (size_t i = 0; i < n; ++i)
                if (!placed_[i]) order_.push_back(uint32_t(i));
        }
    }
    if (kept && fresh <= 8 + n / 8) {
        for (size_t i = 1; i < order_.size(); ++i) {
            const uint32_t k = order_[i];
            size_t j = i;
            for (; j > 0 && before(k, order_[j - 1]); --j) order_[j] = order_[j - 1];
            order_[j] = k;
        }
    } else {
        order_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i] = uint32_t(i);
        std::sort(order_.begin(), order_.end(), before);
    }
    orderAxis_ = axis;
    sortedColliders_.resize(n);
    for (size_t i = 0; i < n; ++i) sortedColliders_[i] = live_[order_[i]].c;
    pairs_.clear();
    active_.clear();
    activeSolid_.clear();
    // Two lists of the boxes still open on the axis: triggers, and colliders that are not. Two colliders
    // that are not triggers never touch here, so a box that is not a trigger is held against the open
    // triggers alone.
    auto meet = [&](uint32_t k, std::vector<uint32_t>& open) {
        const Entry& e = live_[k];
        size_t kept = 0;
        for (uint32_t other : open) {
            if (live_[other].max[axis] < e.min[axis]) continue; // ends before this one starts: done with it
            open[kept++] = other;
            const Entry& o = live_[other];
            if (e.max.x < o.min.x || o.max.x < e.min.x || e.max.y < o.min.y || o.max.y < e.min.y || e.max.z < o.min.z ||
                o.max.z < e.min.z)
                continue;
            // As the walk would see it: the trigger first; two triggers once, the earlier one first.
            uint32_t a = k, b = other;
            if (!live_[a].trigger || (live_[b].trigger && b < a)) std::swap(a, b);
            pairs_.emplace_back(a, b);
        }
        open.resize(kept);
    };
    for (uint32_t k : order_) {
        const bool trigger = live_[k].trigger;
        meet(k, active_);
        if (trigger) meet(k, activeSolid_);
        (trigger ? active_ : activeSolid_).push_back(k);
    }
    std::sort(pairs_.begin(), pairs_.end());
    auto& began = began_;
    began.clear();
    for (auto [i, j] : pairs_) {
        const Entry& a = live_[i];
        const Entry& b = live_[j];
        if (&a.c->gameObject() == &b.c->gameObject()) continue;
        if (!BoxesOverlap(*a.box, *b.box)) continue;
        Key key{KeyOf(*a.c), KeyOf(*b.c)};
        now_.push_back(key);
        if (!std::binary_search(contacts_.begin(), contacts_.end(), key)) began.emplace_back(a.c, b.c);
    }
    std::sort(now_.begin(), now_.end());
    auto& ended = ended_;
    ended.clear();
    size_t keptCount = 0;
    for (auto& pair : contactRefs_) {
        auto& [ta, tb] = pair;
        if (!ta || !tb) continue; // a side is gone: nothing left to tell
        if (std::binary_search(now_.begin(), now_.end(), Key{KeyOf(*ta), KeyOf(*tb)})) contactRefs_[keptCount++] = pair;
        else ended.push_back(pair);
    }
    contactRefs_.resize(keptCount);
    contacts_.swap(now_);
    for (auto& p : began) contactRefs_.push_back(p);
    for (auto& [a, b] : began)
        if (a && b) TellBoth(*a, *b, true);
    for (auto& [a, b] : ended)
        if (a && b) TellBoth(*a, *b, false);
}

} // namespace orrivex::engine
