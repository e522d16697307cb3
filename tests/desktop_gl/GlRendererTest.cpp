// The GL ES renderer drawing real pixels off screen: winding and culling, exact unlit colours and the
// per-object tint, lighting and the sun's shadow, blending, floating text and particles; and the
// interface's drawing contract (rows top first, scissor clips, the see-through circle of the mask).
#include "desktop/GlFrameTarget.h"
#include "desktop/GlRenderer.h"
#include "desktop/GlTextureCache.h"
#include "desktop/GlUiRenderer.h"
#include "desktop_gl/OffscreenGl.h"

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/StillWorldCache.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace orrivex::desktop::test {

using engine::Camera;
using engine::GameObject;
using engine::Image;
using engine::Light;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Particle;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::RenderSettings;
using engine::Rgba8;
using engine::ShadowCasterCache;
using engine::SimulationSpace;
using engine::TextLabel3D;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::test::EngineTest;
namespace {

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class GlRendererTest : public EngineTest {
protected:
    static constexpr int W = 90, H = 160;
    static constexpr Vec4 Background{0.0f, 0.0f, 0.0f, 1.0f};

    void SetUp() override {
        if (!gl.available()) GTEST_SKIP() << gl.reason();
        std::string error;
        ui.LoadFonts(error);
        rt.screen.width = W;
        rt.screen.height = H;
        textures = std::make_unique<GlTextureCache>();
        textures->Init();
        renderer = std::make_unique<GlRenderer>(*textures);
        interface = std::make_unique<GlUiRenderer>();
        ASSERT_TRUE(renderer->Init(error)) << error;
        ASSERT_TRUE(interface->Init(error)) << error;
        ASSERT_TRUE(target.Ensure(W, H));
        renderer->settings.skyGradient = false;
        renderer->settings.fog = false;
        renderer->settings.shadowMapSize = 512;
    }
    void TearDown() override {
        interface.reset();
        renderer.reset();
        textures.reset();
    }

    Camera& AddCamera(Vec3 at, Vec3 lookAt, Vec3 up = engine::math::Up) {
        GameObject& o = scene.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(at);
        o.transform().SetRotation(engine::math::LookRotation(lookAt - at, up));
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = Background;
        return c;
    }
    MeshRenderer& Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    Light& AddSun(Vec3 direction) {
        GameObject& o = scene.CreateObject("Sun");
        o.transform().SetRotation(engine::math::LookRotation(
            glm::normalize(direction), std::abs(direction.y) > 0.9f ? Vec3(0, 0, 1) : engine::math::Up));
        return o.AddComponent<Light>();
    }

    // Draws the frame (world, then the interface's list when given) and reads it back.
    void Draw(const engine::ui::UiDrawList* list = nullptr) {
        target.Bind();
        textures->Sync(&ui.textures());
        renderer->Render(scene, rt.screen);
        if (list) interface->Draw(*list, *textures, W, H);
        target.FinishFrame();
        ASSERT_TRUE(target.ReadPixels(pixels));
    }
    // A pixel by screen position (origin bottom left, as the game counts).
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(H - 1 - y) * W + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb AtWorld(const Camera& camera, Vec3 world) const {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return At(std::clamp(int(s.x), 0, W - 1), std::clamp(int(s.y), 0, H - 1));
    }
    int CountPixels(bool (*match)(Rgb)) const {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }

    OffscreenGl gl;
    engine::ui::UiSystem ui;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlUiRenderer> interface;
    GlFrameTarget target;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, OneSidedSurfacesShowTheirFrontOnly) {
    struct Case {
        const char* what;
        float cameraHeight;
        bool doubleSided;
        bool drawn;
    } cases[] = {
        {"seen from above", 10.0f, false, true},
        {"seen from below", -10.0f, false, false},
        {"double-sided, from below", -10.0f, true, true},
    };
    for (const Case& c : cases) {
        scene.Clear();
        Camera& camera = AddCamera({0, c.cameraHeight, 0}, {0, 0, 0}, {0, 0, 1});
        auto material = Material::Unlit({1, 1, 1, 1});
        material->doubleSided = c.doubleSided;
        Add("Floor", MeshBuilder().Plane({50, 50}).Build(), material, {0, 0, 0});
        Draw();
        EXPECT_EQ(AtWorld(camera, {0, 0, 0}).Sum() > 600, c.drawn) << c.what;
    }
}

// A model on a screen stands in screen pixels on the interface's layer: the world camera leaves it
// out, and the interface's pass draws it over the interface at its pixel position.
TEST_F(GlRendererTest, ModelsOnTheInterfaceLayerAreDrawnOverTheInterfaceAtTheirScreenPosition) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer& model =
        Add("Model", MeshBuilder().Box({20, 20, 20}).Build(), Material::Unlit({1, 0, 0, 1}), {30, 50, 0});
    model.gameObject().SetLayer(engine::ui::UiLayer);
    // The same box in the world, where the camera would see it if it looked at that layer.
    Add("Twin", MeshBuilder().Box({3, 3, 3}).Build(), Material::Unlit({1, 0, 0, 1}), {0, 0, 0})
        .gameObject()
        .SetLayer(engine::ui::UiLayer);
    Draw();
    EXPECT_LT(At(W / 2, H / 2).r, 40) << "the world pass drew a model of the interface";
    EXPECT_LT(At(30, 50).r, 40);

    target.Bind();
    renderer->Render(scene, rt.screen);
    renderer->RenderInterfaceModels(scene, rt.screen);
    target.FinishFrame();
    ASSERT_TRUE(target.ReadPixels(pixels));
    EXPECT_GT(At(30, 50).r, 200) << "the model at its screen pixel";
    EXPECT_LT(At(70, 120).r, 40);
}

TEST_F(GlRendererTest, UnlitColoursComeOutExactlyTimesTheObjectsTint) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto material = Material::Unlit({0.2f, 0.4f, 0.6f, 1.0f});
    auto cube = MeshBuilder().Box({3, 3, 3}).Build();
    Add("Plain", cube, material, {-2.5f, 0, 0});
    Add("Tinted", cube, material, {2.5f, 0, 0}).color = {0.5f, 1.0f, 1.0f, 1.0f};
    // The same with a multisampled target, which is resolved when the frame is finished.
    for (int samples : {0, 4}) {
        ASSERT_TRUE(target.Ensure(W, H, samples));
        Draw();
        const Rgb plain = AtWorld(camera, {-2.5f, 0, -1.5f}), tinted = AtWorld(camera, {2.5f, 0, -1.5f});
        EXPECT_NEAR(plain.r, 51, 2) << samples;
        EXPECT_NEAR(plain.g, 102, 2) << samples;
        EXPECT_NEAR(plain.b, 153, 2) << samples;
        EXPECT_NEAR(tinted.r, 26, 2) << samples;
        EXPECT_NEAR(tinted.g, 102, 2) << samples;
    }
    EXPECT_GT(target.samples(), 1);
}

TEST_F(GlRendererTest, TheSunLightsFacesTowardsItAndItsShadowDarkensTheGround) {
    Camera& camera = AddCamera({0, 20, 0}, {0, 0, 0}, {0, 0, 1});
    AddSun({1, -1, 0}); // from the left: the box's shadow falls to the right of it
    Add("Ground", MeshBuilder().Plane({40, 40}, 4, 4).Build(), Material::Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0})
        .castShadows = false;
    Add("Box", MeshBuilder().Box({2, 2, 2}).Build(), Material::Lit({0.8f, 0.8f, 0.8f, 1}), {0, 2, 0});
    struct Case {
        bool shadows;
        bool darker;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        renderer->settings.shadows = c.shadows;
        Draw();
        const Rgb inShadow = AtWorld(camera, {2.5f, 0, 0}), open = AtWorld(camera, {-4.0f, 0, 0});
        EXPECT_GT(open.Sum(), 150) << "the lit ground is not dark";
        if (c.darker) EXPECT_LT(inShadow.Sum(), open.Sum() * 3 / 4) << "shadow missing";
        else EXPECT_NEAR(inShadow.Sum(), open.Sum(), 6) << "shadow drawn with shadows off";
    }
    // With the sun gone only the ambient light remains: darker, but not black.
    scene.FindObjectOfType<Light>()->gameObject().SetActive(false);
    renderer->settings.shadows = false;
    const Rgb lit = AtWorld(camera, {-4.0f, 0, 0});
    Draw();
    const Rgb ambient = AtWorld(camera, {-4.0f, 0, 0});
    EXPECT_LT(ambient.Sum(), lit.Sum());
    EXPECT_GT(ambient.Sum(), 60);
}

TEST_F(GlRendererTest, ShadowsFromTheKeptLayerMatchShadowsDrawnFromEveryCasterFrameByFrame) {
    // A box that moves, stops long enough to be kept and moves again, and a still one that goes away:
    // played once by a renderer that keeps still casters, then by one that draws every caster every
    // frame (one renderer at a time: drawables belong to one registry).
    AddCamera({0, 20, 0}, {0, 0, 0}, {0, 0, 1});
    AddSun({1, -1, 0.3f});
    Add("Ground", MeshBuilder().Plane({40, 40}, 4, 4).Build(), Material::Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0})
        .castShadows = false;
    MeshRenderer& still =
        Add("Still", MeshBuilder().Box({2, 3, 2}).Build(), Material::Lit({0.8f, 0.8f, 0.8f, 1}), {-3, 1.5f, -4});
    MeshRenderer& mover =
        Add("Mover", MeshBuilder().Box({1, 2, 1}).Build(), Material::Lit({0.9f, 0.7f, 0.5f, 1}), {-4, 1, 6});
    const int settle = ShadowCasterCache::SettleFrames, frames = settle * 2 + 20;
    auto play = [&](std::vector<std::vector<uint8_t>>& shots) {
        still.gameObject().SetActive(true);
        mover.transform().SetPosition({-4, 1, 6});
        for (int f = 0; f < frames; ++f) {
            if (f < 8 || (f > settle + 12 && f < settle + 20))
                mover.transform().SetPosition(mover.transform().position() + Vec3(0.6f, 0, -0.8f));
            if (f == frames - 5) still.gameObject().SetActive(false);
            Draw();
            shots.push_back(pixels);
        }
    };
    std::vector<std::vector<uint8_t>> kept, everyCaster;
    play(kept);
    const RenderSettings settings = renderer->settings;
    renderer.reset();
    renderer = std::make_unique<GlRenderer>(*textures);
    std::string error;
    ASSERT_TRUE(renderer->Init(error)) << error;
    renderer->settings = settings;
    renderer->settings.shadowCache = false;
    play(everyCaster);
    for (int f = 0; f < frames; ++f) ASSERT_TRUE(kept[size_t(f)] == everyCaster[size_t(f)]) << "frame " << f;
    EXPECT_FALSE(kept[10] == kept[0]) << "the shadow moved";
}

TEST_F(GlRendererTest, FramesFromTheKeptStillWorldMatchFramesDrawnWhole) {
    // A small battlefield seen at a slant: a ground and a wall that receive shadows, a tower, a walker
    // whose shadow crosses the ground and the wall, stops long enough to be kept and walks on, a crate
    // that flashes, one that goes away and one that appears, a camera step and fog switched on. Played
    // by a renderer that keeps the still world and by one that draws everything, frame by frame.
    renderer->settings.skyGradient = true;
    Camera& camera = AddCamera({0, 12, -13}, {0, 0, 1});
    AddSun({1, -1, 0.6f});
    auto grey = Material::Lit({0.8f, 0.8f, 0.8f, 1});
    Add("Ground", MeshBuilder().Plane({40, 40}, 6, 6).Build(), grey, {0, 0, 0}).castShadows = false;
    Add("Wall", MeshBuilder().Box({9, 3, 1}).Build(), Material::Lit({0.7f, 0.6f, 0.5f, 1}), {1, 1.5f, 5});
    Add("Tower", MeshBuilder().Cylinder(1.2f, 5, 12).Build(), grey, {-5, 0, 2});
    Add("Banner", MeshBuilder().Box({0.2f, 2, 1}).Build(), Material::Unlit({0.9f, 0.1f, 0.1f, 1}), {-5, 6, 2});
    MeshRenderer& walker =
        Add("Walker", MeshBuilder().Box({1, 2, 1}).Build(), Material::Lit({0.9f, 0.7f, 0.5f, 1}), {-3, 1, -3});
    MeshRenderer& flashing = Add("Crate", MeshBuilder().Box({1, 1, 1}).Build(), grey, {4, 0.5f, 0});
    MeshRenderer& leaving = Add("Leaving", MeshBuilder().Box({1, 1, 1}).Build(), grey, {-2, 0.5f, 3});
    MeshRenderer& coming = Add("Coming", MeshBuilder().Box({1, 1, 1}).Build(), grey, {2, 0.5f, -2});

    const int settle = engine::StillWorldCache::SettleFrames;
    const int stop = 10, walkOn = stop + settle + 10, flash = walkOn + settle + 5, leave = flash + 8,
              step = leave + settle + 5, fog = step + settle + 5, frames = fog + settle + 5;
    auto play = [&](std::vector<std::vector<uint8_t>>& shots, std::vector<int>& triangles) {
        walker.transform().SetPosition({-3, 1, -3});
        camera.transform().SetPosition({0, 12, -13});
        leaving.gameObject().SetActive(true);
        coming.gameObject().SetActive(false);
        flashing.color = Vec4(1.0f);
        renderer->settings.fog = false;
        for (int f = 0; f < frames; ++f) {
            if (f < stop || (f >= walkOn && f < walkOn + 12))
                walker.transform().SetPosition(walker.transform().position() + Vec3(0.35f, 0, 0.45f));
            flashing.color = f >= flash && f < flash + 3 ? Vec4(1.0f, 0.4f, 0.4f, 1.0f) : Vec4(1.0f);
            if (f == leave) leaving.gameObject().SetActive(false);
            if (f == leave + 4) coming.gameObject().SetActive(true);
            if (f == step) camera.transform().SetPosition({0.5f, 12, -13});
            if (f == fog) renderer->settings.fog = true;
            Draw();
            shots.push_back(pixels);
            triangles.push_back(renderer->stats().triangles);
        }
    };
    struct Case {
        const char* what;
        bool shadows;
    } cases[] = {{"with shadows", true}, {"without shadows", false}};
    for (const Case& c : cases) {
        std::vector<std::vector<uint8_t>> kept, whole;
        std::vector<int> keptTriangles, wholeTriangles;
        for (bool keep : {true, false}) {
            // One renderer at a time: drawables belong to one registry.
            renderer.reset();
            renderer = std::make_unique<GlRenderer>(*textures);
            std::string error;
            ASSERT_TRUE(renderer->Init(error)) << error;
            renderer->settings.skyGradient = true;
            renderer->settings.shadowMapSize = 512;
            renderer->settings.shadows = c.shadows;
            renderer->settings.worldCache = keep;
            play(keep ? kept : whole, keep ? keptTriangles : wholeTriangles);
        }
        for (int f = 0; f < frames; ++f) ASSERT_TRUE(kept[size_t(f)] == whole[size_t(f)]) << c.what << ", frame " << f;
        int fewer = 0;
        for (int f = 0; f < frames; ++f) fewer += keptTriangles[size_t(f)] < wholeTriangles[size_t(f)] ? 1 : 0;
        EXPECT_GT(fewer, frames / 2) << c.what << ": the kept world was hardly used";
        EXPECT_FALSE(kept[stop - 1] == kept[0]) << c.what << ": the walker moved";
    }
}

TEST_F(GlRendererTest, TransparentObjectsBlendOverWhatIsBehindThem) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    Add("Wall", MeshBuilder().Box({20, 20, 1}).Build(), Material::Unlit({1, 0, 0, 1}), {0, 0, 5});
    auto glass = Material::Transparent({0, 0, 1, 0.5f});
    glass->unlit = true;
    Add("Glass", MeshBuilder().Box({2, 2, 0.1f}).Build(), glass, {0, 0, 0});
    Draw();
    const Rgb mixed = AtWorld(camera, {0, 0, 0});
    EXPECT_NEAR(mixed.r, 128, 4);
    EXPECT_NEAR(mixed.b, 128, 4);
}

TEST_F(GlRendererTest, FloatingTextAndParticlesAppear) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto& label = scene.CreateObject("Level").AddComponent<TextLabel3D>();
    label.text = "88";
    label.size = 2.0f;
    label.color = {0, 1, 0, 1};
    label.outlineWidth = 0.0f;
    ParticleSettings settings;
    settings.playOnAwake = false;
    settings.simulationSpace = SimulationSpace::World;
    auto& sparks = scene.CreateObject("Sparks").AddComponent<ParticleSystem>(settings);
    Particle p;
    p.position = {0, -3.5f, 0};
    p.size = 1.5f;
    p.color = {1, 0, 0, 1};
    sparks.SetParticles({p});
    Draw();
    EXPECT_GT(CountPixels([](Rgb c) { return c.g > 200 && c.r < 60; }), 20) << "no text";
    EXPECT_GT(CountPixels([](Rgb c) { return c.r > 200 && c.g < 60; }), 20) << "no particle";
    EXPECT_EQ(renderer->stats().labels, 1);
    EXPECT_EQ(renderer->stats().particles, 1);
}

// A quad covering the screen (or a part of it) in the interface's own terms.
void Quad(engine::ui::UiDrawList& list, Vec2 lo, Vec2 hi, Rgba8 colour, uint32_t texture = 0) {
    const auto base = uint32_t(list.vertices.size());
    auto vertex = [&](float x, float y, float u, float v) {
        engine::ui::UiVertex vx;
        vx.position = {x, y};
        vx.uv = {u, v};
        vx.r = colour.r, vx.g = colour.g, vx.b = colour.b, vx.a = colour.a;
        list.vertices.push_back(vx);
    };
    // uv (0,0) is the picture's top row, at the top of the quad.
    vertex(lo.x, lo.y, 0, 1);
    vertex(hi.x, lo.y, 1, 1);
    vertex(hi.x, hi.y, 1, 0);
    vertex(lo.x, hi.y, 0, 0);
    engine::ui::UiDrawCommand c;
    c.textureId = texture;
    c.firstIndex = uint32_t(list.indices.size());
    c.indexCount = 6;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back(c);
}

TEST_F(GlRendererTest, InterfacePicturesKeepTheirTopRowAtTheTop) {
    Image picture(1, 2);
    picture.Set(0, 0, {255, 0, 0, 255}); // top row red
    picture.Set(0, 1, {0, 255, 0, 255}); // bottom row green
    const uint32_t id = ui.textures().Add("TwoRows", picture);
    engine::ui::UiDrawList list;
    list.screenWidth = W;
    list.screenHeight = H;
    Quad(list, {0, 0}, {float(W), float(H)}, {255, 255, 255, 255}, id);
    Draw(&list);
    EXPECT_GT(At(W / 2, H - 10).r, 200);
    EXPECT_GT(At(W / 2, 10).g, 200);
}

TEST_F(GlRendererTest, ClipsAndTheCircleMaskCutTheInterface) {
    engine::ui::UiDrawList list;
    list.screenWidth = W;
    list.screenHeight = H;
    Quad(list, {0, 0}, {float(W), float(H)}, {255, 255, 255, 255});
    list.commands.back().clip = {true, 0, 0, float(W) / 2, float(H)};
    Quad(list, {0, 0}, {float(W), float(H)}, {0, 0, 255, 255});
    // The see-through circle at the screen's centre, a quarter of its height across (square-aspect units).
    engine::ui::UiDrawCommand& mask = list.commands.back();
    mask.material = "UiCircleMask";
    const float cx = (float(W) * 0.5f + float(H - W) * 0.5f) / float(H);
    mask.parameters = {{"_Center", Vec4(cx, 0.5f, 0, 0)}, {"_Radius", Vec4(0.125f, 0, 0, 0)}};
    Draw(&list);
    const Rgb centreLeft = At(W / 2 - 3, H / 2), centreRight = At(W / 2 + 3, H / 2);
    const Rgb corner = At(2, 2), farRight = At(W - 3, 3);
    EXPECT_GT(centreLeft.Sum(), 700) << "the hole shows the white left half below";
    EXPECT_LT(centreRight.Sum(), 100) << "the hole shows the dark clear colour on the right";
    EXPECT_GT(corner.b, 200);
    EXPECT_LT(corner.r, 30);
    EXPECT_GT(farRight.b, 200);
    // The white quad was clipped to the left half: the hole on the right shows no white.
    const Rgb holeEdgeRight = At(W / 2 + 8, H / 2);
    EXPECT_LT(holeEdgeRight.Sum(), 100);
}

TEST_F(GlRendererTest, ElementsWithoutAPictureComeOutAsIfTheyReadTheWhiteTexel) {
    // A busy picture underneath, then untextured elements of every kind of colour and coverage over
    // it: corner colours that blend across each quad, alphas from clear to opaque, neighbours that
    // share a draw and one under a clip. Their own shader must give the very same bytes.
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.Set(x, y, {uint8_t(x * 17), uint8_t(y * 17), uint8_t((x * y * 7) & 255), uint8_t(128 + x * 8)});
    const uint32_t id = ui.textures().Add("Busy", picture);
    engine::ui::UiDrawList list;
    list.screenWidth = W;
    list.screenHeight = H;
    Quad(list, {0, 0}, {float(W), float(H)}, {255, 255, 255, 255}, id);
    for (int i = 0; i < 24; ++i) {
        const float x = float(i % 4) * 22.0f + 1.0f, y = float(i / 4) * 26.0f + 2.0f;
        const auto base = uint32_t(list.vertices.size());
        const uint8_t a = uint8_t(std::min(255, i * 11)), b = uint8_t(255 - a);
        const engine::ui::UiVertex corners[] = {{{x, y}, {0, 0}, 255, a, 0, a},
                                                {{x + 30, y + 3}, {0, 0}, b, 255, a, uint8_t(a / 2 + 40)},
                                                {{x + 27, y + 33}, {0, 0}, 17, b, 255, 255},
                                                {{x - 2, y + 30}, {0, 0}, a, 90, b, uint8_t(i * 3)}};
        for (const engine::ui::UiVertex& v : corners) list.vertices.push_back(v);
        engine::ui::UiDrawCommand c;
        c.firstIndex = uint32_t(list.indices.size());
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + k);
        c.indexCount = 6;
        if (i == 9) c.clip = {true, 10, 10, 40, 50};
        list.commands.push_back(c);
    }
    auto frame = [&](bool solid) {
        interface->solidWithoutPicture = solid;
        Draw(&list);
        return pixels;
    };
    const std::vector<uint8_t> solid = frame(true), sampled = frame(false);
    engine::ui::UiDrawList under = list;
    under.commands.resize(1);
    Draw(&under);
    EXPECT_NE(solid, pixels) << "the elements showed";
    EXPECT_EQ(solid, sampled);
}

TEST_F(GlRendererTest, TheCircleMaskDrawnOnlyAroundItsHoleGivesTheSameBytes) {
    // The mask's shader only in a square around the hole, the element's plain one elsewhere: over a
    // busy picture, with holes inside, across the edge, thinner than a pixel, wider than the screen,
    // none at all, on a pictured element and on a list laid out for a larger screen.
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.Set(x, y, {uint8_t(x * 17), uint8_t(y * 17), uint8_t((x * y * 7) & 255), uint8_t(128 + x * 8)});
    const uint32_t busy = ui.textures().Add("Busy", picture);
    struct Case {
        const char* what;
        Vec2 centre;
        float radius; // below zero: no parameters
        bool pictured;
        int scale; // the list's screen against the target's
    } cases[] = {
        {"a hole in the middle", {0.5f, 0.5f}, 0.125f, false, 1},
        {"a hole across the left edge", {0.1f, 0.8f}, 0.15f, false, 1},
        {"a hole thinner than a pixel", {0.45f, 0.3f}, 0.002f, false, 1},
        {"a hole wider than the screen", {0.5f, 0.5f}, 2.0f, false, 1},
        {"no hole given", {0.0f, 0.0f}, -1.0f, false, 1},
        {"a pictured element", {0.3f, 0.2f}, 0.2f, true, 1},
        {"a list for a larger screen", {0.6f, 0.7f}, 0.1f, false, 2},
    };
    for (const Case& c : cases) {
        const float w = float(W * c.scale), h = float(H * c.scale);
        engine::ui::UiDrawList list;
        list.screenWidth = W * c.scale;
        list.screenHeight = H * c.scale;
        Quad(list, {0, 0}, {w, h}, {255, 255, 255, 255}, busy);
        Quad(list, {-5, -5}, {w + 5, h + 5}, {20, 30, 40, 170}, c.pictured ? busy : 0);
        engine::ui::UiDrawCommand& mask = list.commands.back();
        mask.material = "UiCircleMask";
        if (c.radius >= 0.0f)
            mask.parameters = {{"_Center", Vec4(c.centre, 0, 0)}, {"_Radius", Vec4(c.radius, 0, 0, 0)}};
        Quad(list, {w * 0.4f, h * 0.45f}, {w * 0.6f, h * 0.55f}, {200, 100, 50, 128});
        auto frame = [&](bool split) {
            interface->splitCircleMask = split;
            Draw(&list);
            return pixels;
        };
        const std::vector<uint8_t> whole = frame(false), split = frame(true);
        EXPECT_EQ(split, whole) << c.what;
    }
}

TEST_F(GlRendererTest, APicturesClearMiddleLeftOutGivesTheSameBytes) {
    // A ring, clear inside, over a busy picture: drawn whole and drawn around its clear middle. Whole
    // pictures and a part of one beside an opaque neighbour, turned round by its uvs, faded, stretched
    // thin, on a list for a larger screen; and a picture with no clear middle, which is drawn as it is.
    Image ring(48, 64), busy(16, 16);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 48; ++x) {
            const float dx = float(x) - 11.5f, dy = float(y) - 31.5f, d = std::sqrt(dx * dx + dy * dy);
            // The left half: a ring 10..12 texels out, clear within; the right half opaque.
            const uint8_t a = x >= 24 ? 255 : d < 10.0f ? 0 : d < 12.0f ? uint8_t(60 + int(d) * 15) : 0;
            ring.Set(x, y, {uint8_t(x * 5), uint8_t(y * 4), uint8_t(200 - x), a});
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            busy.Set(x, y, {uint8_t(x * 17), uint8_t(y * 17), uint8_t((x * y * 7) & 255), 255});
    const uint32_t ringId = ui.textures().Add("Ring", ring), busyId = ui.textures().Add("Busy", busy);
    struct Case {
        const char* what;
        Vec2 lo, hi; // in the list's pixels
        Vec4 uv;     // u0 v0 u1 v1 at lo.x/lo.y and hi.x/hi.y
        uint8_t alpha;
        int scale;
        bool hole; // the middle is left out
    } cases[] = {
        {"the ring's half", {5, 20}, {85, 140}, {0.0f, 0.0f, 0.5f, 1.0f}, 255, 1, true},
        {"turned round by its uvs", {5, 20}, {85, 140}, {0.5f, 1.0f, 0.0f, 0.0f}, 255, 1, true},
        {"faded", {10, 10}, {80, 150}, {0.0f, 0.0f, 0.5f, 1.0f}, 128, 1, true},
        {"on a list for a larger screen", {20, 40}, {170, 300}, {0.0f, 0.0f, 0.5f, 1.0f}, 255, 2, true},
        {"the whole picture, its middle opaque", {5, 20}, {85, 140}, {0.0f, 0.0f, 1.0f, 1.0f}, 255, 1, false},
        {"too small to bother", {40, 70}, {52, 86}, {0.0f, 0.0f, 0.5f, 1.0f}, 255, 1, false},
    };
    for (const Case& c : cases) {
        const float w = float(W * c.scale), h = float(H * c.scale);
        engine::ui::UiDrawList list;
        list.screenWidth = W * c.scale;
        list.screenHeight = H * c.scale;
        Quad(list, {0, 0}, {w, h}, {255, 255, 255, 255}, busyId);
        Quad(list, c.lo, c.hi, {255, 240, 220, c.alpha}, ringId);
        // The quad's corners: lo.x/lo.y, hi.x/lo.y, hi.x/hi.y, lo.x/hi.y.
        const size_t at = list.vertices.size() - 4;
        list.vertices[at + 0].uv = {c.uv.x, c.uv.y};
        list.vertices[at + 1].uv = {c.uv.z, c.uv.y};
        list.vertices[at + 2].uv = {c.uv.z, c.uv.w};
        list.vertices[at + 3].uv = {c.uv.x, c.uv.w};
        Quad(list, {w * 0.3f, h * 0.4f}, {w * 0.7f, h * 0.6f}, {30, 200, 60, 90});
        auto frame = [&](bool skip, int& draws) {
            interface->skipClearMiddles = skip;
            target.Bind();
            textures->Sync(&ui.textures());
            renderer->Render(scene, rt.screen);
            draws = interface->Draw(list, *textures, W, H);
            target.FinishFrame();
            EXPECT_TRUE(target.ReadPixels(pixels));
            return pixels;
        };
        int wholeDraws = 0, skipDraws = 0;
        const std::vector<uint8_t> whole = frame(false, wholeDraws), skipped = frame(true, skipDraws);
        EXPECT_EQ(skipped, whole) << c.what;
        EXPECT_EQ(skipDraws > wholeDraws, c.hole) << c.what;
    }
}

TEST_F(GlRendererTest, NeighbouringInterfaceCommandsDrawnAlikeShareOneDraw) {
    struct Case {
        const char* what;
        int clipped; // the command given its own clip, or -1
        int masked;  // the command given the mask, or -1
        int draws;
    } cases[] = {
        {"four plain quads", -1, -1, 1},
        {"a clip in the middle", 1, -1, 3},
        {"the mask last", -1, 3, 2},
    };
    for (const Case& c : cases) {
        engine::ui::UiDrawList list;
        list.screenWidth = W;
        list.screenHeight = H;
        for (int i = 0; i < 4; ++i) Quad(list, {float(i) * 20, 0}, {float(i) * 20 + 10, 10}, {255, 255, 255, 255});
        if (c.clipped >= 0) list.commands[size_t(c.clipped)].clip = {true, 0, 0, 30, 30};
        if (c.masked >= 0) list.commands[size_t(c.masked)].material = "UiCircleMask";
        target.Bind();
        EXPECT_EQ(interface->Draw(list, *textures, W, H), c.draws) << c.what;
    }
}

} // namespace
} // namespace orrivex::desktop::test
