// An unordered list of live components of one kind, with constant-time removal: each component
// remembers its place. Used by RenderRegistry so that a frame walks only what it draws.
#pragma once

#include "engine/render/RenderRegistration.h"

#include <vector>

namespace orrivex::engine {

template <class T>
class ComponentList {
public:
    void Add(T& item, RenderRegistry* owner) {
        RenderRegistration& reg = item.registration_;
        if (reg.registry == owner) return;
        reg = {owner, items_.size()};
        items_.push_back(&item);
    }
    void Remove(T& item) {
        RenderRegistration& reg = item.registration_;
        if (reg.index >= items_.size() || items_[reg.index] != &item) return;
        T* last = items_.back();
        items_[reg.index] = last;
        last->registration_.index = reg.index;
        items_.pop_back();
        reg = {};
    }
    void DetachAll() {
        for (T* item : items_) item->registration_ = {};
        items_.clear();
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

} // namespace orrivex::engine
