// The window front end before its window opens: the app builds the scene on another thread while the
// window opens, so what the scene enlists as it is made (its drawables, its debug panels) must find
// the front end's renderer and panels already there, as it would with the window open.
#include "desktop/DebugPanels.h"
#include "desktop/SdlWindowFrontEnd.h"
#include "engine/EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace orrivex::desktop::test {
namespace {

class WindowFrontEndTest : public engine::test::EngineTest {};

TEST_F(WindowFrontEndTest, TheSceneEnlistsItsDrawablesAndPanelsBeforeTheWindowOpens) {
    SdlWindowFrontEnd window;
    ASSERT_NE(engine::RenderRegistry::Instance, nullptr);
    ASSERT_NE(DebugPanels::Instance, nullptr);

    auto& box = scene.CreateObject("Box");
    auto& mesh = box.AddComponent<engine::MeshRenderer>();
    auto& sun = scene.CreateObject("Sun").AddComponent<engine::Light>();
    const auto& registry = *engine::RenderRegistry::Instance;
    EXPECT_NE(std::find(registry.meshRenderers().begin(), registry.meshRenderers().end(), &mesh),
              registry.meshRenderers().end());
    EXPECT_NE(std::find(registry.lights().begin(), registry.lights().end(), &sun), registry.lights().end());
    EXPECT_GT(DebugPanels::Instance->Add("Probe", [] {}), 0);
    EXPECT_EQ(DebugPanels::Instance->Names(), std::vector<std::string>{"Probe"});
}

// Connecting starts loading the GL driver on a thread; a front end connected, closed and connected
// again (no window opened in between) starts over rather than losing that thread.
TEST_F(WindowFrontEndTest, ConnectsAgainAfterAClose) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1); // a video start without a display
    {
        SdlWindowFrontEnd window;
        std::string error;
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(window.Connect(error)) << error;
            window.Close();
        }
    }
    if (before) ::setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace orrivex::desktop::test
