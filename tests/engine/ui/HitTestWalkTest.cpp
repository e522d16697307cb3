// Hit tests keep the interface's last walk while nothing it read has changed. Every kind of change a
// screen makes between two pointer tests must give the same hits as a new walk.
#include "../EngineFixture.h"

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace orrivex::engine::ui {
namespace {

// A screen-covering canvas with a panel (group, mask) holding two overlapping buttons, and a
// second canvas that draws under the first.
struct Fixture {
    Scene& scene;
    Canvas* canvas;
    Canvas* under;
    RectTransform* panel;
    CanvasGroup* group;
    RectMask* mask;
    Image* back;
    Image* front;
    Image* underImage;

    explicit Fixture(Scene& s) : scene(s) {
        RectTransform& root = RectTransform::Create(scene, "Canvas");
        canvas = &root.gameObject().AddComponent<Canvas>();
        canvas->sortingOrder = 1;
        panel = &RectTransform::Create(scene, "Panel", root);
        panel->Place({0.5f, 0.5f}, {300.0f, 300.0f});
        group = &panel->gameObject().AddComponent<CanvasGroup>();
        mask = &panel->gameObject().AddComponent<RectMask>();
        back = &Button("Back", *panel, {0.0f, 0.0f});
        front = &Button("Front", *panel, {20.0f, 0.0f});
        RectTransform& other = RectTransform::Create(scene, "Under");
        under = &other.gameObject().AddComponent<Canvas>();
        underImage = &Button("UnderImage", other, {0.0f, 0.0f});
    }
    Image& Button(const std::string& name, RectTransform& parent, Vec2 at) {
        RectTransform& r = RectTransform::Create(scene, name, parent);
        r.Place({0.5f, 0.5f}, {100.0f, 100.0f}, at);
        return r.gameObject().AddComponent<Image>();
    }
};

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& h : hits) out.push_back(h.name);
    return out;
}

class HitTestWalkTest : public test::EngineTest {};

TEST_F(HitTestWalkTest, AKeptWalkHitsWhatANewWalkHits) {
    struct Case {
        const char* change;
        std::function<void(Fixture&)> apply;
    };
    const std::vector<Case> cases = {
        {"front switched off", [](Fixture& f) { f.front->gameObject().SetActive(false); }},
        {"front disabled", [](Fixture& f) { f.front->SetEnabled(false); }},
        {"front destroyed", [](Fixture& f) { f.scene.Destroy(f.front->gameObject()); }},
        {"back brought forward", [](Fixture& f) { f.back->transform().SetAsLastSibling(); }},
        {"front moved out of the panel", [](Fixture& f) { f.front->transform().SetParent(nullptr); }},
        {"a new button on top",
         [](Fixture& f) {
             f.Button("New", *f.panel, {10.0f, 0.0f});
         }},
        {"group lets the pointer through", [](Fixture& f) { f.group->blocksRaycasts = false; }},
        {"panel switched off", [](Fixture& f) { f.panel->gameObject().SetActive(false); }},
        {"panel moved away",
         [](Fixture& f) {
             f.panel->SetAnchoredPosition({400.0f, 0.0f});
         }},
        {"panel shrunk",
         [](Fixture& f) {
             f.panel->SetSizeDelta({10.0f, 10.0f});
         }},
        {"mask moved off the buttons",
         [](Fixture& f) {
             // Only the mask's rectangle moves: its children keep their screen places.
             f.panel->transform().SetLocalScale(Vec3(0.01f, 0.01f, 1.0f));
             f.back->transform().SetLocalScale(Vec3(100.0f, 100.0f, 1.0f));
             f.front->transform().SetLocalScale(Vec3(100.0f, 100.0f, 1.0f));
         }},
        {"front stops taking the pointer", [](Fixture& f) { f.front->raycastTarget = false; }},
        {"canvases change order", [](Fixture& f) { f.under->sortingOrder = 2; }},
        {"top canvas switched off", [](Fixture& f) { f.canvas->gameObject().SetActive(false); }},
    };
    const Screen& screen = Canvas::CurrentScreen();
    // Right of the centre: on both buttons and the picture under them, off the middle of the panel.
    const Vec2 point(float(screen.width) * 0.5f + 40.0f, float(screen.height) * 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        scene.Clear();
        Fixture f(scene);
        Frame();
        const auto before = Names(Raycaster::RaycastAll(scene, screen, point));
        ASSERT_EQ(before, (std::vector<std::string>{"Front", "Back", "UnderImage"}));
        c.apply(f);
        const auto kept = Names(Raycaster::RaycastAll(scene, screen, point));
        const auto fresh = Names(Raycaster::RaycastAll(UiTraversal::Collect(scene, screen), point));
        EXPECT_EQ(kept, fresh);
        EXPECT_NE(kept, before) << "the change should move the hits";
        // The top hit alone (what "is the pointer over the interface" asks) is the first of them.
        const Graphic* top = Raycaster::TopHit(scene, screen, point);
        EXPECT_EQ(top ? top->gameObject().name : std::string(), fresh.empty() ? std::string() : fresh.front());
    }
}

// Parts that take no clicks (floating numbers: a group over a label) come and go all the time
// without a new walk; the kept walk must still answer as a new one would at every step, hold nothing
// of theirs once they are gone, and see one of them start taking the pointer.
TEST_F(HitTestWalkTest, PartsThatTakeNoClicksComeAndGoUnderAKeptWalk) {
    Fixture f(scene);
    const Screen& screen = Canvas::CurrentScreen();
    const Vec2 point(float(screen.width) * 0.5f + 40.0f, float(screen.height) * 0.5f);
    Image* tip = nullptr;
    auto makeTip = [&] {
        RectTransform& r = RectTransform::Create(scene, "Tip", *f.panel);
        r.Place({0.5f, 0.5f}, {200.0f, 200.0f});
        r.gameObject().AddComponent<CanvasGroup>();
        r.gameObject().AddComponent<RectMask>();
        RectTransform& label = RectTransform::Create(scene, "TipLabel", r);
        label.Place({0.5f, 0.5f}, {200.0f, 200.0f});
        tip = &label.gameObject().AddComponent<Image>();
        tip->raycastTarget = false; // made taking clicks, as every graphic is, and turned off at once
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> hits;
    };
    const std::vector<std::string> buttons{"Front", "Back", "UnderImage"};
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, buttons},
        {"a tip appears over the buttons", makeTip, buttons},
        {"the tip goes", [&] { scene.Destroy(tip->transform().parent()->gameObject()); }, buttons},
        {"another tip appears", makeTip, buttons},
        {"its group is switched off", [&] { tip->transform().parent()->gameObject().SetActive(false); }, buttons},
        {"and on again", [&] { tip->transform().parent()->gameObject().SetActive(true); }, buttons},
        {"its label starts taking the pointer",
         [&] { tip->raycastTarget = true; },
         {"TipLabel", "Front", "Back", "UnderImage"}},
        {"the front button goes", [&] { scene.Destroy(f.front->gameObject()); }, {"TipLabel", "Back", "UnderImage"}},
        {"the label stops taking the pointer", [&] { tip->raycastTarget = false; }, {"Back", "UnderImage"}},
        // Nothing of the tip may be left in the kept walk once it is freed.
        {"and the tip goes", [&] { scene.Destroy(tip->transform().parent()->gameObject()); }, {"Back", "UnderImage"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Frame(); // destroyed parts are freed here
        const auto kept = Names(Raycaster::RaycastAll(scene, screen, point));
        EXPECT_EQ(kept, Names(Raycaster::RaycastAll(UiTraversal::Collect(scene, screen), point)));
        EXPECT_EQ(kept, step.hits);
    }
}

} // namespace
} // namespace orrivex::engine::ui
