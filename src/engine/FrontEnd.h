// What the app loop needs from the machine it runs on: events in (pointer, keys, window pause and
// quit), frames out, a clock for pacing, screenshots. The headless front end draws nothing; the desktop
// window front end draws with GL ES and plays sound; an Android port supplies its own.
#pragma once

#include <filesystem>
#include <string>

namespace orrivex::engine {

class Runtime;

struct FrontEndOptions {
    int width = 540;
    int height = 960;
    std::string title = "Brackenly";
    bool vsync = true;
    // Multisampling of the picture (smooth edges); 0 or 1 for none.
    int samples = 4;
    // A screenshot of the last frame will be asked for: frames are kept off screen to be read back.
    bool keepLastFrame = false;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // On failure returns false with a one-line reason.
    virtual bool Open(const FrontEndOptions& options, Runtime& runtime, std::string& error) = 0;
    // The quick first step of Open (is there a display at all?), so that a start without one fails
    // before the game is built; Open takes it itself when it was not called. False with a reason.
    virtual bool Connect(std::string& error) {
        (void)error;
        return true;
    }
    // True for a front end whose Open leaves the runtime alone (the surface reaches it at the first
    // PumpEvents): the app then builds the scene on another thread while the window opens.
    virtual bool OpensBesideTheScene() const { return false; }
    // Feeds input into runtime.input, forwards pause/focus/resize; returns false once the user closed
    // the window (the caller then runs the quit path).
    virtual bool PumpEvents(Runtime& runtime) = 0;
    // Draws the frame that the runtime just ran.
    virtual void Present(Runtime& runtime) = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    virtual void Close() = 0;
    virtual bool Headless() const = 0;
};

} // namespace orrivex::engine
