#include "desktop/DebugPanels.h"

#include <algorithm>

namespace orrivex::desktop {

int DebugPanels::Add(std::string name, DrawFunction draw) {
    if (!draw) return 0;
    const int id = nextId_++;
    panels_.push_back({id, std::move(name), std::move(draw)});
    return id;
}

void DebugPanels::Remove(int id) {
    for (Panel& p : panels_)
        if (p.id == id) p.removed = true;
    // While drawing, the walk below still holds indices into the list; it compacts when done.
    if (drawing_ == 0) std::erase_if(panels_, [](const Panel& p) { return p.removed; });
}

void DebugPanels::DrawAll() {
    ++drawing_;
    const size_t count = panels_.size(); // panels added while drawing wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (panels_[i].removed) continue;
        // A copy: the panel may add others, which can move the list's storage.
        DrawFunction draw = panels_[i].draw;
        draw();
    }
    --drawing_;
    if (drawing_ == 0) std::erase_if(panels_, [](const Panel& p) { return p.removed; });
}

std::vector<std::string> DebugPanels::Names() const {
    std::vector<std::string> out;
    for (const Panel& p : panels_)
        if (!p.removed) out.push_back(p.name);
    return out;
}

} // namespace orrivex::desktop
