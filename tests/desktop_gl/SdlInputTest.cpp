// The window's events as the game sees them: keys by name (the phone's back key is Escape), pointer
// positions in drawable pixels with y up on high-DPI screens, touches and the mouse as one pointer,
// and minimising or losing focus as a pause.
#include "desktop/SdlInput.h"

#include "engine/EngineFixture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <SDL2/SDL.h>

#include <vector>

namespace orrivex::desktop::test {

using engine::Component;
using engine::KeyCode;
using engine::Vec2;
using engine::test::EngineTest;
namespace {

class PauseRecorder : public Component {
public:
    std::vector<bool> pauses, focus;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public EngineTest {
protected:
    SdlInputTest() {
        // A high-DPI window: twice as many drawable pixels as window units.
        input.SetSurface({540, 960, 1080, 1920});
        recorder = &scene.CreateObject("Recorder").AddComponent<PauseRecorder>();
        Frame();
    }
    SdlInput input;
    PauseRecorder* recorder = nullptr;
};

TEST_F(SdlInputTest, KeyNamesMapToTheGameKeys) {
    struct Case {
        const char* sdlName;
        KeyCode key;
    } cases[] = {
        {"Escape", KeyCode::Escape},    {"AC Back", KeyCode::Escape},
        {"Return", KeyCode::Return},    {"Left Shift", KeyCode::LeftShift},
        {"Keypad 1", KeyCode::Keypad1}, {"A", KeyCode::A},
        {"F12", KeyCode::F12},          {"Menu", KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyFromSdlName(c.sdlName), c.key) << c.sdlName;
}

TEST_F(SdlInputTest, PointerPositionsAreDrawablePixelsWithYUp) {
    EXPECT_EQ(input.FromWindow(0, 0), Vec2(0, 1920));
    EXPECT_EQ(input.FromWindow(270, 480), Vec2(540, 960));
    EXPECT_EQ(input.FromWindow(540, 960), Vec2(1080, 0));
    EXPECT_EQ(input.FromTouch(0.25f, 0.75f), Vec2(270, 480));
}

TEST_F(SdlInputTest, MouseClickReachesTheRuntimeAsThePrimaryPointer) {
    EXPECT_EQ(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), rt), SdlInput::Result::Handled);
    Frame();
    EXPECT_TRUE(rt.input.GetMouseButtonDown(0));
    EXPECT_EQ(rt.input.mousePosition(), Vec2(200, 1920 - 400));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 200), rt);
    Frame();
    EXPECT_TRUE(rt.input.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, TouchIsOnePointerAndItsMouseCopiesAreIgnored) {
    EXPECT_EQ(input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), rt), SdlInput::Result::Handled);
    // SDL's mouse copy of the same touch would press a second time.
    EXPECT_EQ(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), rt),
              SdlInput::Result::Ignored);
    // A second finger is not the pointer.
    EXPECT_EQ(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), rt), SdlInput::Result::Ignored);
    EXPECT_EQ(input.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), rt), SdlInput::Result::Ignored);
    Frame();
    EXPECT_TRUE(rt.input.GetMouseButton(0));
    EXPECT_EQ(rt.input.mousePosition(), Vec2(540, 960));
    EXPECT_EQ(input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), rt), SdlInput::Result::Handled);
    Frame();
    EXPECT_TRUE(rt.input.GetMouseButtonUp(0));
    EXPECT_EQ(rt.input.mousePosition(), Vec2(540, 1440));
}

TEST_F(SdlInputTest, EscapeIsTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(input.Handle(e, rt), SdlInput::Result::Handled);
    Frame();
    EXPECT_TRUE(rt.input.BackPressed());
    e.key.repeat = 1; // held keys repeat; the game wants one press
    EXPECT_EQ(input.Handle(e, rt), SdlInput::Result::Ignored);
}

TEST_F(SdlInputTest, MinimisingAndFocusLossPauseUntilBothAreBack) {
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), rt);
    EXPECT_TRUE(rt.Paused());
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), rt);
    EXPECT_TRUE(rt.Paused());
    // Restored but still without focus: still paused.
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), rt), SdlInput::Result::Resized);
    EXPECT_TRUE(rt.Paused());
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), rt);
    EXPECT_FALSE(rt.Paused());
    // The game heard one pause and one resume, and the focus change both ways.
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(recorder->focus, (std::vector<bool>{false, true}));
}

TEST_F(SdlInputTest, ClosingTheWindowIsAQuit) {
    EXPECT_EQ(input.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE), rt), SdlInput::Result::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit, rt), SdlInput::Result::Quit);
}

} // namespace
} // namespace orrivex::desktop::test
