// The desktop window: SDL2 with a GL ES 3.0 context, portrait 540 x 960 unless told otherwise,
// resizable and high-DPI aware (the game works in drawable pixels). Each frame it feeds SDL's events to
// the runtime (SdlInput), draws the world and then the interface into an off-screen target, copies that
// to the window, adds the debug overlay in development builds and swaps, at the display's refresh
// with vsync or paced to the screen's target frame rate without it. A screenshot saves the last frame.
#pragma once

#include "desktop/DebugPanels.h"
#include "desktop/FramePacer.h"
#include "desktop/GlFrameTarget.h"
#include "desktop/GlRenderer.h"
#include "desktop/GlTextureCache.h"
#include "desktop/GlUiRenderer.h"
#include "desktop/SdlInput.h"
#include "engine/FrontEnd.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <thread>

namespace orrivex::desktop {

using engine::FrontEnd;
using engine::FrontEndOptions;
using engine::Runtime;

class ImGuiLayer;

class SdlWindowFrontEnd : public FrontEnd {
public:
    SdlWindowFrontEnd();
    ~SdlWindowFrontEnd() override;

    bool Connect(std::string& error) override;
    // Open does not touch the runtime: the drawable's size, the display's density and the frame rate
    // are taken up at the first PumpEvents, so that the scene may be built meanwhile.
    bool Open(const FrontEndOptions& options, Runtime& runtime, std::string& error) override;
    bool OpensBesideTheScene() const override { return true; }
    bool PumpEvents(Runtime& runtime) override;
    void Present(Runtime& runtime) override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    void Close() override;
    bool Headless() const override { return false; }

    GlRenderer* renderer() { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    // Draw calls of the last frame's interface.
    int interfaceDrawCalls() const { return uiDrawCalls_; }

private:
    void UpdateSurface(Runtime& runtime);
    // The debug overlay (development builds), hidden until asked for: made once the first frame is
    // shown, which it is no part of.
    void StartOverlay();
    void Pace();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool pace_ = false;
    bool surfacePending_ = false; // the runtime has not yet been given the window's surface
    bool overlayDue_ = false;
    int64_t presented_ = 0; // frames swapped
    SdlInput input_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<GlFrameTarget> target_;
    std::unique_ptr<DebugPanels> panels_;
    // Only development builds have the overlay's code; the deleter lives beside it.
    struct OverlayDeleter {
        void operator()(ImGuiLayer* overlay) const;
    };
    std::unique_ptr<ImGuiLayer, OverlayDeleter> overlay_;
    std::thread driverLoader_; // loads the GL driver while the game sets itself up
    int targetFrameRate_ = 60;
    int samples_ = 0;
    bool direct_ = false; // drawn straight into the window's back buffer, without the off-screen frame
    int uiDrawCalls_ = 0;
    FramePacer pacer_;
};

} // namespace orrivex::desktop
