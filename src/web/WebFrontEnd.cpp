/*
 * Puts the game's picture on the page's canvas. Open creates the WebGL 2 context and the GL
 * objects that draw with it; PumpEvents then keeps the drawable size in step with the page, and
 * Present renders into an off-screen target and copies that to the canvas. The size passes between
 * them in runtime.screen, which UpdateSurface writes and Present reads. A zero context_ means
 * there is nothing to draw with, and Present returns at once. Close releases what Open made, for
 * the destructor and for an Open that fails halfway.
 */
#include "web/WebFrontEnd.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace orrivex::web {
using engine::Log;

namespace {

constexpr const char* Canvas = "#canvas";

// The GPU behind WebGL, where the browser tells it (the plain GL_RENDERER is only "WebKit WebGL").
EM_JS(char*, brackenly_gpu_name, (), {
    var name = "";
    try {
        // A canvas hands back its existing context when asked for the same type again, so this has
        // to run after Open has created it; any earlier, it would create one with default
        // attributes.
        var gl = Module.canvas.getContext("webgl2");
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : "");
    } catch (e) {}
    return stringToNewUTF8(String(name || ""));
});

} // namespace

WebFrontEnd::WebFrontEnd() { Instance = this; }

WebFrontEnd::~WebFrontEnd() {
    Close();
    // A front end made later may have taken Instance over; its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

bool WebFrontEnd::Open(const engine::FrontEndOptions& options, engine::Runtime& runtime, std::string& error) {
    runtime_ = &runtime;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Depth and smoothing live in the off-screen target; the canvas only receives the finished picture.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(Canvas, &attributes);
    // Handles are positive, errors zero or negative. context_ is set only past this check, so
    // Close never sees a failed handle.
    if (context <= 0) {
        error = "this browser offers no WebGL 2 context";
        return false;
    }
    context_ = int(context);
    emscripten_webgl_make_context_current(context);

    char* gpuText = brackenly_gpu_name();
    const std::string gpu = gpuText ? gpuText : "";
    // stringToNewUTF8 allocates on the heap, so the text is freed here once it has been copied.
    free(gpuText);
    Log::Info("Page canvas: {} {}", gpu, reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    textures_ = std::make_unique<desktop::GlTextureCache>();
    textures_->Init();
    renderer_ = std::make_unique<desktop::GlRenderer>(*textures_);
    ui_ = std::make_unique<desktop::GlUiRenderer>();
    target_ = std::make_unique<desktop::GlFrameTarget>();
    // When the renderer fails, the interface renderer's Init is not run, and error keeps the first
    // message.
    if (!renderer_->Init(error) || !ui_->Init(error)) {
        Close();
        return false;
    }
    samples_ = std::max(options.samples, 0);
    // A software rasteriser (a machine without a GPU, a headless browser) pays more than twice the
    // frame for smooth edges; there they stay as they are.
    if (samples_ > 1 && (gpu.find("SwiftShader") != std::string::npos || gpu.find("llvmpipe") != std::string::npos)) {
        Log::Info("Multisampling off on the software renderer {}", gpu);
        samples_ = 0;
    }
    input_.Attach(runtime, Canvas);
    UpdateSurface(runtime);
    return true;
}

void WebFrontEnd::UpdateSurface(engine::Runtime& runtime) {
    WebInput::Surface s;
    emscripten_get_element_css_size(Canvas, &s.cssWidth, &s.cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // With 360x640 CSS pixels and a ratio of 2.5, the drawable is 900x1600 and the dpi 400. The
    // floor of 1 keeps a collapsed canvas from giving a zero size.
    s.drawableWidth = std::max(int(std::lround(s.cssWidth * ratio)), 1);
    s.drawableHeight = std::max(int(std::lround(s.cssHeight * ratio)), 1);
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(Canvas, &w, &h);
    // Setting a canvas's size clears it even when the values are the same, so it is done only on a
    // change.
    if (w != s.drawableWidth || h != s.drawableHeight)
        emscripten_set_canvas_element_size(Canvas, s.drawableWidth, s.drawableHeight);
    input_.SetSurface(s);
    runtime.screen.width = s.drawableWidth;
    runtime.screen.height = s.drawableHeight;
    // A CSS pixel is about a phone's density-independent pixel: 160 of them to the inch.
    runtime.screen.dpi = float(160.0 * ratio);
}

bool WebFrontEnd::PumpEvents(engine::Runtime& runtime) {
    // Input arrives through the browser's callbacks between frames; only the size is checked here.
    UpdateSurface(runtime);
    return true;
}

void WebFrontEnd::Present(engine::Runtime& runtime) {
    if (!context_) return;
    const int w = runtime.screen.width, h = runtime.screen.height;
    // A hidden page draws nothing, and framesShown_ stands still meanwhile.
    if (!input_.hidden() && w > 0 && h > 0) {
        emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
        if (target_->Ensure(w, h, samples_)) {
            target_->Bind();
            textures_->Sync(engine::TextureRegistry::Instance);
            renderer_->Render(runtime.scene, runtime.screen);
            if (engine::ui::UiSystem* uiSystem = engine::ui::UiSystem::Instance)
                ui_->Draw(uiSystem->BuildDrawList(runtime.scene, runtime.screen), *textures_, w, h);
            renderer_->RenderInterfaceModels(runtime.scene, runtime.screen);
            target_->FinishFrame();
            target_->BlitTo(0, w, h);
            glViewport(0, 0, w, h);
            // Counts only frames that reached the canvas, so the page's hook runs after the first
            // real picture and not again.
            if (++framesShown_ == 1)
                EM_ASM({
                    if (Module.onFirstFrame) Module.onFirstFrame();
                });
        } else {
            Log::Error("Off-screen frame of {}x{} refused by the browser", w, h);
        }
    }
}

bool WebFrontEnd::SaveScreenshot(const std::filesystem::path&, std::string& error) {
    error = "the page's picture is the browser's to save";
    return false;
}

void WebFrontEnd::Close() {
    input_.Detach();
    // GL objects are deleted in the current context, so it is made current first and destroyed
    // last. The renderer was built on a reference to the texture cache and therefore goes before
    // it.
    if (context_) emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    target_.reset();
    ui_.reset();
    renderer_.reset();
    textures_.reset();
    if (context_) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    // Keeps a second Close, such as the destructor's after a failed Open, from destroying the
    // context twice.
    context_ = 0;
}

} // namespace orrivex::web
