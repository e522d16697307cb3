// Which renderers have stood still long enough to be kept in a layer drawn once: each frame the
// caller notes what every renderer shows (a key of whatever decides its pixels); one that shows the
// same key for SettleFrames frames in a row has settled. The kept set is what the caller's layer
// holds; it is stale once a kept renderer changed or went away, or another one settled.
#pragma once

#include <cstddef>
#include <unordered_map>

namespace orrivex::engine {

class MeshRenderer;

template <class Key>
class SettlingSet {
public:
    static constexpr int SettleFrames = 30;

    // Starts a frame: every renderer drawn this frame is noted before the other calls.
    void BeginFrame() { ++frame_; }
    void Note(const MeshRenderer* renderer, const Key& key) {
        Track& t = tracks_[renderer];
        if (t.seen == frame_ - 1 && t.key == key) {
            ++t.still;
        } else {
            t.key = key;
            t.still = 0;
        }
        t.seen = frame_;
    }
    // Forgets the renderers not noted this frame.
    void ForgetUnseen() {
        std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frame_; });
    }

    bool Settled(const MeshRenderer* renderer) const {
        const auto t = tracks_.find(renderer);
        return t != tracks_.end() && t->second.seen == frame_ && t->second.still >= SettleFrames;
    }
    bool Kept(const MeshRenderer* renderer) const { return kept_.contains(renderer); }

    // ITEMS: this frame's drawn items, each with its `renderer`.
    template <class Items>
    bool KeptSetStale(const Items& items) const {
        for (const auto& [renderer, key] : kept_) {
            const auto t = tracks_.find(renderer);
            if (t == tracks_.end() || t->second.seen != frame_ || !(t->second.key == key)) return true;
        }
        for (const auto& item : items)
            if (Settled(item.renderer) && !Kept(item.renderer)) return true;
        return false;
    }
    // Makes the settled ones among ITEMS the kept set, calling kept(i) for each of them and moving(i)
    // for the others, in the items' order.
    template <class Items, class OnKept, class OnMoving>
    void Rebuild(const Items& items, OnKept kept, OnMoving moving) {
        kept_.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            if (Settled(items[i].renderer)) {
                kept_.emplace(items[i].renderer, tracks_.at(items[i].renderer).key);
                kept(i);
            } else {
                moving(i);
            }
        }
    }
    bool KeptEmpty() const { return kept_.empty(); }

private:
    struct Track {
        Key key{};
        int still = 0; // frames unchanged
        int seen = -1; // the last frame it was drawn
    };
    std::unordered_map<const MeshRenderer*, Track> tracks_;
    std::unordered_map<const MeshRenderer*, Key> kept_; // what the caller's layer holds
    int frame_ = 0;
};

} // namespace orrivex::engine
