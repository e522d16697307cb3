// A GL ES 3 context with no window and no display (Mesa's surfaceless EGL platform), so renderer
// tests run in a plain test run and draw into off-screen targets. `available()` is false (and the
// reason says why) on a machine without it; tests then skip.
#pragma once

#include <string>

namespace orrivex::desktop::test {

class OffscreenGl {
public:
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool available() const { return context_ != nullptr; }
    const std::string& reason() const { return reason_; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string reason_;
};

} // namespace orrivex::desktop::test
