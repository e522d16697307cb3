#include "desktop/SdlWindowFrontEnd.h"

#include "desktop/PngWriter.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/UiSystem.h"

#ifdef BRACKENLY_IMGUI
#include "desktop/ImGuiLayer.h"
#endif

#include <dlfcn.h>
#include <limits.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace orrivex::desktop {

using engine::FrontEndOptions;
using engine::Log;
using engine::Runtime;
using engine::TextureRegistry;
namespace {

void SetEsAttributes(int depthBits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames without multisampling or a screenshot to keep are drawn straight into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
}

// The GL driver (Mesa's, with its compiler) is the largest library a window start loads. Loading it
// on a thread while the game sets itself up takes that off the window's path: when the window is
// made, the driver's loader opens the same file again and finds it loaded. Where it is not found
// (another driver, another layout) nothing changes. The handles stay open for the process.
void LoadGlDriver() {
    void* glx = ::dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!glx) return;
    std::string folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        folder = paths;
        folder = folder.substr(0, folder.find(':'));
    } else {
        char origin[PATH_MAX] = {};
        if (::dlinfo(glx, RTLD_DI_ORIGIN, origin) != 0) return;
        folder = std::string(origin) + "/dri";
    }
    // One file serves every gallium driver (the others are links to it); the software one is what a
    // machine without a GPU, or a virtual display, uses.
    ::dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

} // namespace

#ifdef BRACKENLY_IMGUI
void SdlWindowFrontEnd::OverlayDeleter::operator()(ImGuiLayer* overlay) const { delete overlay; }
#else
void SdlWindowFrontEnd::OverlayDeleter::operator()(ImGuiLayer*) const {} // never made without the overlay
#endif

// The renderer (its registry of drawables, not yet its GL objects) and the panels exist before the
// window opens, so that the scene, built meanwhile, enlists its drawables and adds its panels as it
// would with the window already open.
SdlWindowFrontEnd::SdlWindowFrontEnd()
    : textures_(std::make_unique<GlTextureCache>()), renderer_(std::make_unique<GlRenderer>(*textures_)),
      panels_(std::make_unique<DebugPanels>()) {}

SdlWindowFrontEnd::~SdlWindowFrontEnd() {
    if (driverLoader_.joinable()) driverLoader_.join();
    Close();
}

bool SdlWindowFrontEnd::Connect(std::string& error) {
    if (videoStarted_) return true;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Phones keep the screen on while the game runs; so does the desktop window.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Not before: the display's set-up loads libraries too, and would wait for the driver's load.
    if (!driverLoader_.joinable()) driverLoader_ = std::thread(LoadGlDriver);
    return true;
}

bool SdlWindowFrontEnd::Open(const FrontEndOptions& options, Runtime&, std::string& error) {
    if (!Connect(error)) return false;

    const int width = std::max(options.width, 64), height = std::max(options.height, 64);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Some X servers only offer GL ES through EGL; a display without a depth buffer for the window
    // still works, drawing off screen.
    std::string first;
    for (const bool egl : {false, true}) {
        if (egl) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        for (const int depth : {24, 0}) {
            SetEsAttributes(depth);
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
            if (window_) context_ = SDL_GL_CreateContext(window_);
            if (context_) break;
            if (first.empty()) first = SDL_GetError();
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (context_) break;
    }
    if (driverLoader_.joinable()) driverLoader_.join();
    if (!context_) {
        error = "no GL ES 3.0 context: " + first;
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    bool vsync = false;
    if (options.vsync) vsync = SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    // Without vsync (or where the display ignores it, as a virtual one does) frames are paced by sleeping.
    pace_ = options.vsync;
    Log::Info("Window {}x{}: {} {}, vsync {}", width, height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), vsync ? "on" : "off");

    if (!textures_) textures_ = std::make_unique<GlTextureCache>();
    textures_->Init();
    if (!renderer_) renderer_ = std::make_unique<GlRenderer>(*textures_);
    ui_ = std::make_unique<GlUiRenderer>();
    target_ = std::make_unique<GlFrameTarget>();
    if (!renderer_->Init(error) || !ui_->Init(error)) {
        Close();
        return false;
    }
#ifdef BRACKENLY_IMGUI
    overlayDue_ = true; // after the first frame, which never shows it
#endif
    samples_ = std::max(options.samples, 0);
    // Multisampling costs a software rasteriser (a virtual display, a machine without a GPU) more than
    // twice the frame; there the edges stay as they are.
    const std::string gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (samples_ > 1 && (gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
                         gpu.find("Software") != std::string::npos)) {
        Log::Info("Multisampling off on the software renderer {}", gpu);
        samples_ = 0;
    }
    // Without multisampling to resolve or a last frame to read back, the off-screen frame and its
    // copy into the window are a full-screen pass for nothing: draw into the window itself.
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    direct_ = samples_ <= 1 && !options.keepLastFrame && depthBits >= 16;
    surfacePending_ = true;
    pacer_.Start(FramePacer::Clock::now());
    return true;
}

void SdlWindowFrontEnd::UpdateSurface(Runtime& runtime) {
    SdlInput::Surface s;
    SDL_GetWindowSize(window_, &s.windowWidth, &s.windowHeight);
    SDL_GL_GetDrawableSize(window_, &s.drawableWidth, &s.drawableHeight);
    input_.SetSurface(s);
    if (s.drawableWidth > 0 && s.drawableHeight > 0) {
        runtime.screen.width = s.drawableWidth;
        runtime.screen.height = s.drawableHeight;
    }
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f && s.windowWidth > 0)
        runtime.screen.dpi = ddpi * float(s.drawableWidth) / float(s.windowWidth);
}

bool SdlWindowFrontEnd::PumpEvents(Runtime& runtime) {
    if (!window_) return false;
    if (surfacePending_) {
        surfacePending_ = false;
        targetFrameRate_ = runtime.screen.targetFrameRate > 0 ? runtime.screen.targetFrameRate : 60;
        UpdateSurface(runtime);
    }
    bool open = true;
    SDL_Event event;
    const bool havePanels = panels_ && !panels_->Names().empty();
    while (SDL_PollEvent(&event)) {
#ifdef BRACKENLY_IMGUI
        if (overlay_ && overlay_->HandleEvent(event, havePanels)) continue;
#else
        (void)havePanels;
#endif
        switch (input_.Handle(event, runtime)) {
        case SdlInput::Result::Quit: open = false; break;
        case SdlInput::Result::Resized: UpdateSurface(runtime); break;
        default: break;
        }
    }
    return open;
}

void SdlWindowFrontEnd::Present(Runtime& runtime) {
    if (!window_) return;
    targetFrameRate_ = runtime.screen.targetFrameRate > 0 ? runtime.screen.targetFrameRate : targetFrameRate_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0 || input_.minimised()) {
        Pace();
        return;
    }
    if (w != runtime.screen.width || h != runtime.screen.height) UpdateSurface(runtime);
    if (direct_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
    } else if (!target_->Ensure(w, h, samples_)) {
        Log::Error("Off-screen frame of {}x{} refused by the driver", w, h);
        Pace();
        return;
    } else {
        target_->Bind();
    }
    // The overlay once the first frame is shown; its window back end sets SDL hints, which a sound
    // output still being opened reads, so not before that is done.
    if (overlayDue_ && presented_ > 0) {
        const engine::AudioDevice* audio = engine::AudioDevice::Instance;
        if (!audio || !audio->OpeningOutput()) StartOverlay();
    }
    textures_->Sync(TextureRegistry::Instance);
    renderer_->Render(runtime.scene, runtime.screen);
    uiDrawCalls_ = 0;
    if (engine::ui::UiSystem* uiSystem = engine::ui::UiSystem::Instance)
        uiDrawCalls_ = ui_->Draw(uiSystem->BuildDrawList(runtime.scene, runtime.screen), *textures_, w, h);
    renderer_->RenderInterfaceModels(runtime.scene, runtime.screen);
    if (!direct_) {
        target_->FinishFrame();
        target_->BlitTo(0, w, h);
    }
    glViewport(0, 0, w, h);
#ifdef BRACKENLY_IMGUI
    if (overlay_) overlay_->Frame(*panels_);
#endif
    SDL_GL_SwapWindow(window_);
    ++presented_;
    Pace();
}

void SdlWindowFrontEnd::StartOverlay() {
    overlayDue_ = false;
#ifdef BRACKENLY_IMGUI
    overlay_.reset(new ImGuiLayer());
    std::string overlayProblem;
    if (!overlay_->Init(window_, context_, overlayProblem)) {
        Log::Warning("Debug overlay off: {}", overlayProblem);
        overlay_.reset();
    }
#endif
}

void SdlWindowFrontEnd::Pace() {
    using Clock = FramePacer::Clock;
    const auto now = Clock::now();
    if (!pace_) {
        pacer_.Start(now);
        return;
    }
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
    const auto wake = pacer_.Next(now, frame);
    if (wake > now) std::this_thread::sleep_until(wake);
}

bool SdlWindowFrontEnd::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    if (direct_) {
        error = "the frames went straight to the window (the window was opened without keepLastFrame)";
        return false;
    }
    if (!window_ || !target_ || !target_->hasFrame()) {
        error = "no frame was drawn";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    std::vector<uint8_t> rgba;
    if (!target_->ReadPixels(rgba)) {
        error = "the frame could not be read back";
        return false;
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!WritePng(file, target_->width(), target_->height(), rgba, error)) return false;
    Log::Info("Screenshot {} ({}x{})", file.string(), target_->width(), target_->height());
    return true;
}

void SdlWindowFrontEnd::Close() {
    if (context_ && window_) SDL_GL_MakeCurrent(window_, context_);
    overlay_.reset();
    panels_.reset();
    target_.reset();
    ui_.reset();
    renderer_.reset();
    textures_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

} // namespace orrivex::desktop
