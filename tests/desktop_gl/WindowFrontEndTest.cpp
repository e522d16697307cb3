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

} // namespace
} // namespace orrivex::desktop::test
