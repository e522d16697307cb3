/*
 * Checks which renderers and lights a RenderRegistry lists as scene objects come, go and switch on
 * and off. Components that go live while a registry exists appear in it at once; those that were
 * live earlier are picked up by Adopt, or by a renderer's first Render. The registry is reached
 * through a static Instance, so the order in which registry and components are created decides
 * which of the two paths a test takes.
 */
#include "engine/EngineFixture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace orrivex::engine {
namespace {

class RenderRegistryTest : public test::EngineTest {
protected:
    // The scene owns the component, so the returned reference is good only until its object is
    // destroyed.
    MeshRenderer& AddCube(const char* name) {
        auto& r = scene.CreateObject(name).AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder().Box({1, 1, 1}).Build();
        r.material = Material::Lit({1, 1, 1, 1});
        return r;
    }
};

TEST_F(RenderRegistryTest, ListsRenderersWhileTheyAreLive) {
    // Created before the cubes, so that they register themselves and no Adopt is needed.
    RenderRegistry registry;
    MeshRenderer& a = AddCube("A");
    MeshRenderer& b = AddCube("B");
    EXPECT_EQ(registry.meshRenderers().size(), 2u);

    a.SetEnabled(false);
    EXPECT_EQ(registry.meshRenderers(), std::vector<MeshRenderer*>{&b});
    a.SetEnabled(true);
    b.gameObject().SetActive(false);
    EXPECT_EQ(registry.meshRenderers(), std::vector<MeshRenderer*>{&a});
    b.gameObject().SetActive(true);
    scene.Destroy(a.gameObject());
    // Destroy is followed by a frame before the list is checked, as the removal is expected by the
    // end of that frame.
    Frame();
    EXPECT_EQ(registry.meshRenderers(), std::vector<MeshRenderer*>{&b});
}

TEST_F(RenderRegistryTest, AdoptsRenderersThatWentLiveBeforeIt) {
    AddCube("Early");
    scene.CreateObject("Sun").AddComponent<Light>();
    scene.CreateObject("Label").AddComponent<TextLabel3D>().text = "7";
    NullRenderer renderer;
    // Constructing the renderer does not scan the scene; the first Render does.
    EXPECT_TRUE(renderer.registry().meshRenderers().empty());
    renderer.Render(scene, rt.screen);
    EXPECT_EQ(renderer.registry().meshRenderers().size(), 1u);
    EXPECT_EQ(renderer.registry().lights().size(), 1u);
    EXPECT_EQ(renderer.stats().objectsDrawn, 1);
    EXPECT_EQ(renderer.stats().labels, 1);
    renderer.Render(scene, rt.screen);
    EXPECT_EQ(renderer.registry().meshRenderers().size(), 1u) << "adopted once";
}

TEST_F(RenderRegistryTest, RenderersOutliveTheirRegistrySafely) {
    auto registry = std::make_unique<RenderRegistry>();
    MeshRenderer& r = AddCube("Survivor");
    registry.reset();
    EXPECT_EQ(RenderRegistry::Instance, nullptr);
    r.SetEnabled(false); // must not reach the freed registry
    r.SetEnabled(true);
    // The survivor was enabled while no registry existed, so the new one learns of it only through
    // Adopt.
    RenderRegistry next;
    next.Adopt(scene);
    EXPECT_EQ(next.meshRenderers(), std::vector<MeshRenderer*>{&r});
}

TEST_F(RenderRegistryTest, MainLightIsTheBrightestActiveOne) {
    RenderRegistry registry;
    auto& dim = scene.CreateObject("Dim").AddComponent<Light>();
    dim.intensity = 0.3f;
    auto& bright = scene.CreateObject("Bright").AddComponent<Light>();
    bright.intensity = 1.2f;
    EXPECT_EQ(registry.MainLight(scene), &bright);
    bright.SetEnabled(false);
    // Disabling the brightest light hands the role to the next one, 0.3 after 1.2, without
    // rebuilding the registry.
    EXPECT_EQ(registry.MainLight(scene), &dim);
    // The light is still disabled here: its direction follows its transform, whatever its enabled
    // state.
    bright.gameObject().transform().SetEulerAngles({90, 0, 0});
    EXPECT_NEAR(bright.direction().y, -1.0f, 1e-5f) << "pitched down 90 degrees shines straight down";
}

} // namespace
} // namespace orrivex::engine
