// The page's front end: a WebGL 2 context on the page's canvas (GL ES 3.0 to the renderer, so the
// desktop's GL renderer draws the same frame), the canvas kept at the size the page gives it times
// the device's pixel ratio, touch and mouse through WebInput. The browser paces the frames: the app
// runs one pass of its frame loop per animation frame, and what Present draws is shown when it returns.
#pragma once

#include "desktop/GlFrameTarget.h"
#include "desktop/GlRenderer.h"
#include "desktop/GlTextureCache.h"
#include "desktop/GlUiRenderer.h"
#include "engine/FrontEnd.h"
#include "web/WebInput.h"

#include <memory>
#include <string>

namespace orrivex::web {

class WebFrontEnd : public engine::FrontEnd {
public:
    static inline WebFrontEnd* Instance = nullptr;

    WebFrontEnd();
    ~WebFrontEnd() override;

    bool Open(const engine::FrontEndOptions& options, engine::Runtime& runtime, std::string& error) override;
    bool PumpEvents(engine::Runtime& runtime) override;
    void Present(engine::Runtime& runtime) override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    void Close() override;
    bool Headless() const override { return false; }

    WebInput& input() { return input_; }
    engine::Runtime* runtime() const { return runtime_; }
    long long framesShown() const { return framesShown_; }

private:
    void UpdateSurface(engine::Runtime& runtime);

    engine::Runtime* runtime_ = nullptr;
    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    WebInput input_;
    std::unique_ptr<desktop::GlTextureCache> textures_;
    std::unique_ptr<desktop::GlRenderer> renderer_;
    std::unique_ptr<desktop::GlUiRenderer> ui_;
    std::unique_ptr<desktop::GlFrameTarget> target_;
    int samples_ = 0;
    long long framesShown_ = 0;
};

} // namespace orrivex::web
