/*
 * Runs the debug overlay from start to end: Init creates the context and its two back ends,
 * HandleEvent feeds it window events, Frame draws it and Shutdown takes it down. Frame stores what
 * the overlay wants to capture and HandleEvent answers from those flags, so its answers rest on
 * the last frame drawn.
 */
#include "desktop/ImGuiLayer.h"

#include "desktop/DebugPanels.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace orrivex::desktop {

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

bool ImGuiLayer::Init(SDL_Window* window, SDL_GLContext context, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the program
    ImGui::StyleColorsDark();
    // Each failure undoes the steps before it and leaves ready_ false, which turns the other
    // methods into no-ops.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        ImGui::DestroyContext();
        error = "the debug overlay's window back end did not start";
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "the debug overlay's GL ES back end did not start";
        return false;
    }
    ready_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

bool ImGuiLayer::HandleEvent(const SDL_Event& event, bool havePanels) {
    if (!ready_) return false;
    // Key repeats are left out, or holding the key down would make the overlay flicker.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE && !event.key.repeat) {
        visible_ = !visible_;
        return true;
    }
    // Forwarded even while hidden, so ImGui's key and button state doesn't go stale before the
    // overlay is shown.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!visible_ || !havePanels) return false;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return wantsPointer_;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return wantsKeys_;
    default: return false;
    }
}

void ImGuiLayer::Frame(DebugPanels& panels) {
    if (!ready_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Only the panels are skipped when hidden; the frame itself still runs and refreshes both
    // capture flags.
    if (visible_) panels.DrawAll();
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    wantsPointer_ = io.WantCaptureMouse;
    wantsKeys_ = io.WantCaptureKeyboard;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace orrivex::desktop
