// Dear ImGui over the game in development builds: it sees the window's events first (and keeps the
// ones it uses from the game while the pointer is over one of its windows or it has the keyboard),
// and draws every DebugPanels panel at the end of the frame, on the window itself, so screenshots
// show the game alone. The back quote key hides and shows it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace orrivex::desktop {

class DebugPanels;

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(SDL_Window* window, SDL_GLContext context, std::string& error);
    void Shutdown();
    // True when the event is the overlay's and the game should not see it.
    bool HandleEvent(const SDL_Event& event, bool havePanels);
    // Draws the panels into the bound framebuffer.
    void Frame(DebugPanels& panels);

private:
    bool ready_ = false;
    bool visible_ = false; // out of the way until asked for
    bool wantsPointer_ = false;
    bool wantsKeys_ = false;
};

} // namespace orrivex::desktop
