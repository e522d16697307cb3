// The debug overlay's hook: code that wants a panel in the overlay adds a function that draws it with
// Dear ImGui calls, and the overlay calls every added function once a frame between its frame start
// and end. The window front end of a development build owns the one `Instance`; without it (release
// builds, headless runs) there is nothing to add to, so callers check for null. Adding hands back an
// id to remove the panel again (a component removes its panel when it is destroyed).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orrivex::desktop {

class DebugPanels {
public:
    static inline DebugPanels* Instance = nullptr;
    using DrawFunction = std::function<void()>;

    DebugPanels() { Instance = this; }
    ~DebugPanels() {
        if (Instance == this) Instance = nullptr;
    }
    DebugPanels(const DebugPanels&) = delete;
    DebugPanels& operator=(const DebugPanels&) = delete;

    // 0 (and nothing added) for an empty function.
    int Add(std::string name, DrawFunction draw);
    void Remove(int id);
    // Calls every panel in the order they were added. A panel may add or remove panels while it
    // draws; a removed one is not called again, an added one is called from the next frame.
    void DrawAll();
    std::vector<std::string> Names() const;

private:
    struct Panel {
        int id;
        std::string name;
        DrawFunction draw;
        bool removed = false;
    };
    std::vector<Panel> panels_;
    int nextId_ = 1;
    int drawing_ = 0;
};

} // namespace orrivex::desktop
