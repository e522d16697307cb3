/*
 * Builds the whole showcase in code: a small 3D world from procedural meshes and, over it, a panel
 * that tries out the interface's controls. BuildShowcaseScene makes the controller first, then
 * passes it to BuildWorld and BuildInterface, which store in it the objects it animates and attach
 * listeners that call back into it. Those listeners hold references to scene components, so the
 * components have to live as long as the controls that use them. The sprite atlas is needed only
 * during the build.
 */
#include "debug/showcase/ShowcaseScene.h"

#include "debug/showcase/ShowcaseController.h"
#include "debug/showcase/ShowcaseSprites.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/i18n/Localize.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace orrivex::debug {
namespace {

using namespace orrivex::engine;
using ui::Color;
using ui::RectTransform;

// Palette of the game's look.
constexpr Color PanelColor{0.13f, 0.15f, 0.22f, 0.92f};
constexpr Color ButtonBlue{0.24f, 0.52f, 0.92f, 1.0f};
constexpr Color Gold{1.0f, 0.784f, 0.239f, 1.0f};
constexpr Color Crystal{0.49f, 0.92f, 1.0f, 1.0f};
constexpr Color Track{0.07f, 0.08f, 0.12f, 1.0f};

// The scene's objects with their renderers, from procedural parts.
class World {
public:
    explicit World(Scene& scene) : scene_(scene) {}

    // Positions are world positions even for a child: the figure and its body are both given z =
    // 17, which puts the body right on its parent.
    GameObject& Object(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene_.CreateObject(name, parent);
        o.transform().SetPosition(position);
        o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        return o;
    }

    // A ballista on its stand: a wooden base, a turning head with two arms and a bolt, in a tier's colour.
    GameObject& Ballista(const std::string& name, Vec3 position, Vec3 tier, int level) {
        MeshBuilder b;
        b.SetFlatShading(true);
        // The base is 0.5 high and centred at 0.25, so the model's origin lies at its foot and a
        // ballista can be placed by the height of the surface under it.
        b.SetColor(Vec3(0.45f, 0.32f, 0.2f)).At({0, 0.25f, 0}).Box({1.3f, 0.5f, 1.3f});
        b.SetColor(tier).At({0, 0.8f, 0}).Cylinder(0.28f, 0.7f, 10);
        b.At({0, 1.2f, 0.1f}).Box({0.5f, 0.3f, 1.6f});
        // The arms are mirror images, set 0.65 to either side and turned 25 degrees in opposite
        // directions, in a darker shade of the tier's colour.
        b.SetColor(tier * 0.8f).At({-0.65f, 1.25f, 0.45f}, {0, -25, 0}).Box({1.1f, 0.14f, 0.16f});
        b.At({0.65f, 1.25f, 0.45f}, {0, 25, 0}).Box({1.1f, 0.14f, 0.16f});
        // Tipped by 90 degrees, the bolt lies along z. It is 1.7 long about z = 0.5, so its front
        // end is at 1.35, where the cone continues it as the point.
        b.SetColor(Vec3(0.85f, 0.85f, 0.8f)).At({0, 1.42f, 0.5f}, {90, 0, 0}).Cylinder(0.06f, 1.7f, 6);
        b.At({0, 1.42f, 1.45f}, {90, 0, 0}).Cone(0.14f, 0.3f, 6);
        // The material is plain white, so the colours set on the mesh parts show unchanged.
        GameObject& o = Object(name, b.Build(), Material::Lit(Vec4(1.0f)), position);
        auto& label = scene_.CreateObject(name + " Level", &o).AddComponent<TextLabel3D>();
        label.text = std::to_string(level);
        label.size = 0.55f;
        label.minPixelHeight = 16.0f;
        // Lifts the number clear of the bolt, which lies at 1.42.
        label.offset = Vec3(0, 2.3f, 0);
        return o;
    }

private:
    Scene& scene_;
};

void BuildWorld(Scene& scene, ShowcaseController& controller) {
    World w(scene);
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 10.5f, -15.0f});
    // The direction is target minus eye, (0, -8.9, 22), which tilts the camera about 22 degrees
    // down, over the wall and towards the figure on the road.
    camera.transform().SetRotation(math::LookRotation(Vec3(0, 1.6f, 7.0f) - Vec3(0, 10.5f, -15.0f)));
    camera.AddComponent<Camera>().fieldOfView = 60.0f;

    // The sun from the upper left, a little behind the camera.
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(math::LookRotation(glm::normalize(Vec3(0.6f, -1.0f, -0.3f))));
    sun.AddComponent<Light>().shadowStrength = 0.65f;

    // One builder serves all the meshes below in turn. This relies on Build leaving it empty, or
    // the road would contain the ground as well.
    MeshBuilder b;
    // 9 by 14 cells over 90 by 140 units make squares of 10 units.
    b.SetColor(Vec3(0.42f, 0.62f, 0.3f)).Plane({90, 140}, 9, 14);
    w.Object("Ground", b.Build(), Material::Lit(Vec4(1.0f)), {0, 0, 40}).GetComponent<MeshRenderer>()->castShadows =
        false;
    b.SetColor(Vec3(0.78f, 0.66f, 0.46f)).Plane({7, 120});
    // Raised by 0.02 so that road and ground do not share a plane and flicker. Neither casts
    // shadows, as nothing lies beneath them to receive any.
    w.Object("Road", b.Build(), Material::Lit(Vec4(1.0f)), {0, 0.02f, 62}).GetComponent<MeshRenderer>()->castShadows =
        false;

    // The wall: light stone blocks with darker mortar between them.
    b.SetFlatShading(true);
    // Blocks are 2.9 wide at a spacing of 3, which leaves joints of 0.1. The second row is shifted
    // by 1.5, half a block: its first block is centred at x = -11.25, the lower row's at -12.75.
    // The parity of i + row alternates the shade between 0.78 and 0.82.
    for (int i = 0; i < 9; ++i)
        for (int row = 0; row < 2; ++row)
            b.SetColor(Vec3(0.78f + 0.04f * float((i + row) % 2)))
                .At({-12.0f + float(i) * 3.0f + float(row) * 1.5f - 0.75f, 0.55f + float(row) * 1.0f, 6.0f})
                .Box({2.9f, 0.95f, 1.6f});
    // The mortar is one box inside the wall, slightly thinner than the blocks, so it shows only in
    // the joints and at uncovered ends. Its top is at 1.05 + 1.0 = 2.05, the height at which the
    // ballistas stand.
    b.SetColor(Vec3(0.5f, 0.48f, 0.45f)).At({0, 1.05f, 6.05f}).Box({26.0f, 2.0f, 1.45f});
    w.Object("Wall", b.Build(), Material::Lit(Vec4(1.0f)), {0, 0, 0});

    const Vec3 tiers[] = {
        {0.55f, 0.38f, 0.22f}, {0.55f, 0.58f, 0.62f}, {0.8f, 0.5f, 0.25f}, {0.82f, 0.84f, 0.88f}, {0.95f, 0.75f, 0.2f}};
    // Places them at x = -8, -4, 0, 4 and 8, with the levels 3, 8, 13, 18 and 23. The loop bound
    // has to match the number of tiers.
    for (int i = 0; i < 5; ++i)
        w.Ballista("Ballista" + std::to_string(i + 1), {-8.0f + float(i) * 4.0f, 2.05f, 6.0f}, tiers[i], i * 5 + 3);

    // On the road: a turning figure, its see-through aura, and a spray of gold sparks.
    auto& spinner = scene.CreateObject("Figure");
    spinner.transform().SetPosition({0, 0, 17.0f});
    b.SetFlatShading(true);
    b.SetColor(Vec3(0.55f, 0.2f, 0.25f)).At({0, 1.3f, 0}).Capsule(0.7f, 2.2f, 10, 3);
    b.SetColor(Vec3(0.9f, 0.75f, 0.6f)).At({0, 2.85f, 0}).Sphere(0.5f, 10, 7);
    b.SetColor(Vec3(0.3f, 0.25f, 0.2f)).At({-0.35f, 3.3f, 0}, {0, 0, 20}).Cone(0.16f, 0.6f, 6);
    b.At({0.35f, 3.3f, 0}, {0, 0, -20}).Cone(0.16f, 0.6f, 6);
    b.SetColor(Vec3(0.6f, 0.6f, 0.65f)).At({0.95f, 1.6f, 0.2f}).Box({0.2f, 1.8f, 0.2f});
    w.Object("Body", b.Build(), Material::Lit(Vec4(1.0f)), {0, 0, 17.0f}, &spinner);
    b.SetFlatShading(false);
    b.SetColor(Vec3(1.0f)).Sphere(1.9f, 20, 14);
    // A radius of 1.9 centred at height 1.9 makes the aura just touch the ground. It casts no
    // shadow, so the see-through shell does not darken the body or the road.
    auto aura = Material::Transparent(Vec4(0.35f, 0.7f, 1.0f, 0.35f), "Aura");
    w.Object("Aura", b.Build(), aura, {0, 1.9f, 17.0f}, &spinner).GetComponent<MeshRenderer>()->castShadows = false;
    controller.Spinner = spinner;
    // The circle aims at the middle of the body rather than at the feet, where the parent's origin
    // is. The point lies on the turning axis, so the spin does not move it.
    controller.MaskTarget = scene.CreateObject("Figure Centre", &spinner);
    controller.MaskTarget->transform().SetPosition({0, 1.8f, 17.0f});

    ParticleSettings sparks;
    sparks.startLifetime = {0.8f, 1.4f};
    sparks.startSpeed = {3.0f, 5.0f};
    sparks.startSize = {0.18f, 0.32f};
    sparks.startColor = Vec4(1.0f, 0.8f, 0.25f, 1.0f);
    sparks.gravityModifier = 0.6f;
    // With lifetimes of 0.8 to 1.4 seconds, 60 sparks a second keep roughly 48 to 84 of them alive
    // at once.
    sparks.rateOverTime = 60.0f;
    sparks.shapeAngle = 20.0f;
    sparks.shapeRadius = 0.3f;
    sparks.simulationSpace = SimulationSpace::World;
    // Alpha runs to 0 by the end of life, so sparks fade out instead of vanishing.
    sparks.colorOverLifetime.keys = {{0.0f, Vec4(1.0f)}, {1.0f, Vec4(1.0f, 0.5f, 0.2f, 0.0f)}};
    auto& fountain = scene.CreateObject("Sparks");
    fountain.transform().SetPosition({-5.0f, 0.2f, 12.0f});
    // Turns the emitter's forward axis straight up. The second vector is needed because the usual
    // up direction would be parallel to the forward one and leave the roll undefined.
    fountain.transform().SetRotation(math::LookRotation(Vec3(0, 1, 0), Vec3(0, 0, 1)));
    fountain.AddComponent<ParticleSystem>(sparks);
}

// Interface helpers: elements placed at an anchor of their parent.
struct Ui {
    Scene& scene;
    const ui::SpriteAtlas& atlas;

    // The same point serves as anchor and as pivot, so an offset runs from the parent's corner to
    // the element's matching corner. With {0, 1} and {20, -18} the element's top left corner sits
    // 20 right of and 18 below the parent's.
    RectTransform& Element(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset = {0, 0}) {
        RectTransform& r = RectTransform::Create(scene, name, &parent);
        r.Place(at, size, offset, at);
        return r;
    }
    ui::Image& Image(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset,
                     const std::string& sprite, Color color) {
        ui::Image& image = Element(parent, name, at, size, offset).gameObject().AddComponent<ui::Image>();
        image.sprite = atlas.GetSprite(sprite);
        // A sprite with a border is sliced, so its corners keep their shape at any size. A missing
        // sprite falls back to Simple. Callers that want a fill have to set the type afterwards.
        image.type = image.sprite && image.sprite->HasBorder() ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
        image.color = color;
        return image;
    }
    ui::Label& Text(GameObject& parent, const std::string& name, const std::string& text, float size, bool bold,
                    Vec2 at, Vec2 box, Vec2 offset, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
        ui::Label& label = Element(parent, name, at, box, offset).gameObject().AddComponent<ui::Label>();
        label.text = text;
        label.fontSize = size;
        label.bold = bold;
        label.alignment = align;
        // Text lets the pointer through, so a label lying on a control does not swallow its
        // clicks.
        label.raycastTarget = false;
        return label;
    }
    // Text that fills its parent.
    ui::Label& Caption(GameObject& parent, const std::string& text, float size) {
        RectTransform& r = RectTransform::Create(scene, "Text", &parent);
        r.Stretch();
        ui::Label& label = r.gameObject().AddComponent<ui::Label>();
        label.text = text;
        label.fontSize = size;
        label.bold = true;
        label.alignment = ui::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        label.outline.enabled = true;
        label.outline.color = Color(0.05f, 0.06f, 0.1f, 0.7f);
        return label;
    }
    // The track image is itself the slider's object; fill and handle each get an area of their own
    // inside it, because they need different margins.
    ui::Slider& Slider(GameObject& parent, const std::string& name, Vec2 at, Vec2 offset, float width, Color fill) {
        ui::Image& track = Image(parent, name, at, {width, 22}, offset, "Bar", Track);
        auto& slider = track.gameObject().AddComponent<ui::Slider>();
        RectTransform& fillArea = RectTransform::Create(scene, "Fill Area", &track.gameObject());
        fillArea.Stretch({4, 4, 4, 4});
        // Created with no size, since the slider decides its extent once SetFillRect has handed it
        // over. The pivot on the left edge makes it grow to the right.
        ui::Image& fillImage = Image(fillArea.gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0}, "Bar", fill);
        fillImage.raycastTarget = false;
        RectTransform* fillRect = fillImage.rectTransform();
        fillRect->SetPivot({0, 0.5f});
        RectTransform& handleArea = RectTransform::Create(scene, "Handle Area", &track.gameObject());
        // The handle's centre travels between 14 units from either end. As it is 34 wide, it
        // overhangs the track by 3 at the extremes.
        handleArea.Stretch({14, 0, 14, 0});
        ui::Image& handle =
            Image(handleArea.gameObject(), "Handle", {0, 0.5f}, {34, 34}, {0, 0}, "Disc", ui::colors::White);
        // Element put the pivot on the left edge, along with the anchor; the handle has to be
        // centred on the value it marks.
        handle.rectTransform()->SetPivot({0.5f, 0.5f});
        slider.SetFillRect(fillRect);
        slider.SetHandleRect(handle.rectTransform());
        slider.SetTargetGraphic(&handle);
        return slider;
    }
};

void BuildInterface(Scene& scene, const ui::SpriteAtlas& atlas, ShowcaseController& controller) {
    auto& events = scene.CreateObject("EventSystem");
    events.AddComponent<ui::EventSystem>();
    GameObject& canvasObject = RectTransform::Create(scene, "Canvas").gameObject();
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    // Sizes below are in units of a 540 by 960 portrait layout. A 1080 by 1920 window scales them
    // by 2; for other shapes, width and height weigh equally.
    canvas.referenceResolution = {540, 960};
    canvas.matchWidthOrHeight = 0.5f;
    Ui f{scene, atlas};

    // A dim veil over the world with a see-through circle that follows the figure.
    RectTransform& veil = RectTransform::Create(scene, "MaskOverlay", &canvasObject);
    veil.Stretch({0, 430, 0, 0});
    ui::Image& mask = veil.gameObject().AddComponent<ui::Image>();
    mask.color = Color(0.02f, 0.03f, 0.08f, 0.35f);
    mask.raycastTarget = false;
    // The controller's Update writes _Center and _Radius to this material, so the names used there
    // have to match the ones the shader reads.
    mask.material = ui::Material::Create("UiCircleMask");
    controller.MaskOverlay = mask;

    ui::Label& title = f.Text(canvasObject, "Title", "Brackenly showcase", 30, true, {0.5f, 1}, {500, 44}, {0, -34},
                              ui::TextAnchor::MiddleCenter);
    title.outline.enabled = true;
    title.outline.color = Color(0.1f, 0.08f, 0.06f, 0.9f);
    // Puts accented letters, a symbol and rich-text tags in one line, to show the font's coverage
    // and the tag parsing together.
    f.Text(canvasObject, "Subtitle", "Grüße · 12 500 · ∞ · <color=#FFC83D>gold</color> <b>bold</b> <i>italic</i>", 18,
           false, {0.5f, 1}, {500, 28}, {0, -74}, ui::TextAnchor::MiddleCenter);

    GameObject& panel =
        f.Image(canvasObject, "Panel", {0.5f, 0}, {508, 430}, {0, 28}, "Panel", PanelColor).gameObject();

    // Row 1: a button that clicks, and its count.
    auto& button = f.Image(panel, "TapButton", {0, 1}, {200, 68}, {20, -18}, "Button", ButtonBlue)
                       .gameObject()
                       .AddComponent<ui::Button>();
    f.Caption(button.gameObject(), "Tap me", 24);
    // The listener outlives this function, but the captured controller is a component of the
    // scene's root object and not a local.
    button.onClick.AddListener([&controller] { controller.Click(); });
    controller.ClickText = f.Text(panel, "ClickCount", "Clicks: 0", 22, true, {0, 1}, {130, 68}, {236, -18});

    // The radial fill beside it.
    f.Image(panel, "RingTrack", {1, 1}, {76, 76}, {-22, -14}, "Ring", Color(1, 1, 1, 0.15f)).raycastTarget = false;
    ui::Image& ring = f.Image(panel, "Ring", {1, 1}, {76, 76}, {-22, -14}, "Ring", Crystal);
    // Has to follow the call to Image, which picks Simple or Sliced; fillAmount, animated by the
    // controller, matters only for a filled image. The sweep starts at the top.
    ring.type = ui::Image::Type::Filled;
    ring.fillMethod = ui::Image::FillMethod::Radial360;
    ring.fillOrigin = ui::Image::RadialTop;
    ring.raycastTarget = false;
    controller.Ring = ring;

    // Row 2: a toggle that switches the sun's shadows.
    auto& toggleBox = f.Image(panel, "ShadowToggle", {0, 1}, {44, 44}, {20, -106}, "Button", Track);
    auto& toggle = toggleBox.gameObject().AddComponent<ui::Toggle>();
    ui::Image& check = f.Image(toggleBox.gameObject(), "Checkmark", {0.5f, 0.5f}, {32, 32}, {0, 0}, "Check", Gold);
    check.raycastTarget = false;
    toggle.SetGraphic(&check);
    toggle.SetIsOnWithoutNotify(true);
    toggle.onValueChanged.AddListener([&controller](bool on) {
        // The flag belongs to the renderer, so the sun's own shadow strength stays as it was set
        // and applies again when the box is ticked.
        if (Renderer* r = Renderer::Instance) r->settings.shadows = on;
        controller.PlayClickSound();
    });
    f.Text(panel, "ShadowLabel", "Shadows", 22, false, {0, 1}, {150, 44}, {76, -106});

    // A horizontal fill that breathes.
    f.Image(panel, "BarTrack", {1, 1}, {200, 22}, {-22, -117}, "Bar", Track).raycastTarget = false;
    // Inset by 4 on every side of its track: 192 by 14 inside 200 by 22, with the offset moved by
    // 4 both ways.
    ui::Image& bar = f.Image(panel, "BarFill", {1, 1}, {192, 14}, {-26, -121}, "Bar", Gold);
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    controller.Bar = bar;

    // Row 3: a slider drives a localised text's parameter.
    ui::Slider& level = f.Slider(panel, "LevelSlider", {0, 1}, {20, -178}, 468, Crystal);
    // Whole numbers only, so the conversion to int in the listener loses nothing.
    level.SetRange(1, 50, true);
    ui::Label& levelText = f.Text(panel, "LevelText", "", 22, false, {0, 1}, {468, 32}, {20, -208});
    Localize& localized = Localize::On(levelText);
    localized.SetTerm("LevelUpDescription");
    // Given before the slider is touched, so that the sentence has a number from the start.
    localized.SetParameter("Num", 1);
    level.onValueChanged.AddListener([&localized](float v) { localized.SetParameter("Num", int(v)); });
    // The listener is already attached. Setting the value silently avoids a needless call, as the
    // parameter is 1 already.
    level.SetValueWithoutNotify(1);

    // Row 4: a drop-down of the languages, each with its flag.
    std::vector<std::string> languages;
    if (LocalizationManager* l = LocalizationManager::Instance) languages = l->GetAllLanguages();
    // Keeps the list from being empty, since languages[0] is read below. BuildShowcaseScene
    // applies the same fallback when it builds the atlas, so the "lang" sprite names are formed
    // from the same list; change both together.
    if (languages.empty()) languages = {"English"};
    auto& dropImage = f.Image(panel, "LanguageDropdown", {0, 1}, {250, 56}, {20, -252}, "Button", ButtonBlue);
    auto& dropdown = dropImage.gameObject().AddComponent<ui::Dropdown>();
    ui::Image& flag =
        f.Image(dropImage.gameObject(), "Flag", {0, 0.5f}, {42, 28}, {12, 0}, "lang" + languages[0], ui::colors::White);
    flag.preserveAspect = true;
    flag.raycastTarget = false;
    ui::Label& caption = f.Text(dropImage.gameObject(), "Label", languages[0], 22, true, {0, 0.5f}, {180, 40}, {62, 0});
    dropdown.SetCaptionText(&caption);
    dropdown.SetCaptionImage(&flag);
    dropdown.listSprite = atlas.GetSprite("Panel");
    std::vector<ui::Dropdown::OptionData> options;
    options.reserve(languages.size());
    // Options follow the order of the languages, which lets the listener turn an option's index
    // straight back into a language.
    for (const std::string& language : languages) options.push_back({language, atlas.GetSprite("lang" + language)});
    dropdown.AddOptions(options);
    // If there is no manager, or the current language is not in the list, the selection is left
    // untouched.
    if (LocalizationManager* l = LocalizationManager::Instance)
        for (size_t i = 0; i < languages.size(); ++i)
            if (languages[i] == l->CurrentLanguage()) dropdown.SetValueWithoutNotify(int(i));
    // The list is captured by value because the local vector is gone by the time someone picks an
    // entry. The index is checked against that copy before use.
    dropdown.onValueChanged.AddListener([languages, &controller](int index) {
        if (LocalizationManager* l = LocalizationManager::Instance; l && index >= 0 && size_t(index) < languages.size())
            l->SetCurrentLanguage(languages[size_t(index)]);
        controller.PlayClickSound();
    });
    ui::Label& native = f.Text(panel, "NativeLanguage", "", 22, false, {0, 1}, {200, 56}, {290, -252});
    Localize::On(native).SetTerm("NativeLanguage");

    // Row 5: a group whose opacity follows a slider.
    RectTransform& group = f.Element(panel, "FadingGroup", {0, 1}, {468, 60}, {20, -326});
    auto& canvasGroup = group.gameObject().AddComponent<ui::CanvasGroup>();
    f.Image(group.gameObject(), "Coin", {0, 0.5f}, {48, 48}, {0, 0}, "Disc", Gold).raycastTarget = false;
    f.Text(group.gameObject(), "GroupText", "Group opacity", 22, true, {0, 0.5f}, {220, 48}, {60, 0});
    ui::Slider& alpha = f.Slider(group.gameObject(), "AlphaSlider", {1, 0.5f}, {0, 0}, 180, Gold);
    // The slider is part of the group it fades. The lower limit of 0.15 keeps it visible, so the
    // group can be brought back.
    alpha.SetRange(0.15f, 1.0f);
    alpha.SetValueWithoutNotify(1.0f);
    canvasGroup.ignoreParentGroups = false;
    alpha.onValueChanged.AddListener([&canvasGroup](float v) { canvasGroup.alpha = v; });

    f.Text(panel, "Hint", "Drag the sliders, pick a language, tap the button.", 16, false, {0.5f, 0}, {468, 28},
           {0, 14}, ui::TextAnchor::MiddleCenter)
        .color = Color(1, 1, 1, 0.7f);
}

} // namespace

bool BuildShowcaseScene(Runtime& runtime, std::string& error) {
    Scene& scene = runtime.scene;
    ui::UiSystem* uiSystem = ui::UiSystem::Instance;
    // Checked before anything is created, so a failed build leaves the scene untouched and only
    // fills in the error.
    if (!uiSystem) {
        error = "the showcase needs the interface's textures and fonts";
        return false;
    }
    std::vector<std::string> languages;
    if (LocalizationManager* l = LocalizationManager::Instance) languages = l->GetAllLanguages();
    if (languages.empty()) languages = {"English"};
    // Only needed while building: the images hold their sprites, and the texture stays registered.
    const ui::SpriteAtlas atlas = BuildShowcaseAtlas(uiSystem->textures(), languages);

    auto& root = scene.CreateObject("Showcase");
    auto& controller = root.AddComponent<ShowcaseController>();
    // On the same object as the controller, because PlayClickSound looks for the source among its
    // own object's components.
    root.AddComponent<AudioSource>();
    controller.ClickSound = BuildClickSound();
    BuildWorld(scene, controller);
    BuildInterface(scene, atlas, controller);
    return true;
}

} // namespace orrivex::debug
