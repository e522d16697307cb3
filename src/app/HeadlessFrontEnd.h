// The front end of --headless runs: no window, no sound, nothing to draw.
#pragma once

#include "engine/FrontEnd.h"
#include "engine/render/Renderer.h"

namespace orrivex::app {

class HeadlessFrontEnd : public engine::FrontEnd {
public:
    // Nothing it runs is seen: what only shows is not worked out while it exists.
    HeadlessFrontEnd() { engine::Renderer::visualsShown = false; }
    ~HeadlessFrontEnd() override { engine::Renderer::visualsShown = true; }
    HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
    HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

    bool Open(const engine::FrontEndOptions&, engine::Runtime&, std::string&) override { return true; }
    bool PumpEvents(engine::Runtime&) override { return true; }
    void Present(engine::Runtime&) override {}
    bool SaveScreenshot(const std::filesystem::path&, std::string& error) override {
        error = "a screenshot needs a window; run without --headless";
        return false;
    }
    void Close() override {}
    bool Headless() const override { return true; }
};

} // namespace orrivex::app
