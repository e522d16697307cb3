// The drawable surface in pixels. The window back end keeps it current; headless runs use the
// portrait default.
#pragma once

namespace orrivex::engine {

struct Screen {
    static inline Screen* Instance = nullptr;
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    int targetFrameRate = 60;
    float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

} // namespace orrivex::engine
