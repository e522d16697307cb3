// A tall phone adds no empty band to a screen: every screen's panel, measured as the player sees it
// (what its pictures, texts and buttons cover), leaves no larger empty stretch at 1080 x 2340 than
// at 540 x 960, and the lists that fit on the screen end just under their last row.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ListLayout.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace orrivex::scene::test {

using namespace engine;

namespace {

struct Measure {
    float emptyBand = 0.0f;  // the tallest stretch of the panel nothing covers, in canvas units
    float listSlack = -1.0f; // the window under a list's last row, when all its rows are in view
};

// Vertical spans (canvas units) of what is drawn in the panel: labels with text and pictures smaller
// than the panel (its own backgrounds and windows stretch over it and show nothing).
void Covered(GameObject& at, const ui::Rect& panel, float scale, std::vector<std::pair<float, float>>& spans) {
    for (Transform* child : at.transform().children()) {
        GameObject& o = child->gameObject();
        const auto* rect = ui::RectTransform::Of(o);
        if (!o.activeSelf() || !rect) continue;
        const ui::Rect r = rect->WorldRect();
        const auto* label = o.GetComponent<ui::Label>();
        const auto* image = o.GetComponent<ui::Image>();
        const bool drawn = (label && !label->text.empty()) || (image && image->color.a > 0.05f);
        if (drawn && r.height < panel.height * 0.6f) {
            const float lo = std::max(r.y, panel.y), hi = std::min(r.y + r.height, panel.y + panel.height);
            if (hi > lo) spans.emplace_back(lo / scale, hi / scale);
        }
        Covered(o, panel, scale, spans);
    }
}

Measure MeasurePanel(GameObject& screen) {
    Measure m;
    GameObject* panel = screen.transform().Find("Panel") ? &screen.transform().Find("Panel")->gameObject() : nullptr;
    if (!panel) return m;
    const auto* rect = ui::RectTransform::Of(*panel);
    const float scale = rect->canvas() ? rect->canvas()->scaleFactor() : 1.0f;
    const ui::Rect p = rect->WorldRect();
    std::vector<std::pair<float, float>> spans;
    Covered(*panel, p, scale, spans);
    std::sort(spans.begin(), spans.end());
    float reached = p.y / scale;
    for (const auto& [lo, hi] : spans) {
        m.emptyBand = std::max(m.emptyBand, lo - reached);
        reached = std::max(reached, hi);
    }
    m.emptyBand = std::max(m.emptyBand, (p.y + p.height) / scale - reached);

    // The scrolling windows the rows go in (a store's shown tab among its pages).
    std::vector<const screens::ListLayout*> lists;
    panel->ForEachInHierarchy([&](GameObject& o) {
        if (o.name == "Scroll" && o.activeInHierarchy())
            if (const auto* list = o.GetComponent<screens::ListLayout>()) lists.push_back(list);
    });
    for (const screens::ListLayout* list : lists) {
        const float window = ui::RectTransform::Of(list->gameObject())->rect().height;
        if (list->ContentHeight() > 0.0f && list->ContentHeight() <= window + 0.5f)
            m.listSlack = std::max(m.listSlack, window - list->ContentHeight());
    }
    return m;
}

} // namespace

class PanelFitTest : public GameSceneTest {
public:
    // Opens each screen in turn on a screen of this size and measures it as it is drawn. Opened the
    // first time with its data (the calendar's days are added once per start), then as it is.
    std::map<std::string, Measure> At(int width, int height, bool reopen) {
        rt.screen.width = width;
        rt.screen.height = height;
        std::map<std::string, Measure> out;
        screens::ScreenManager* manager = screens::ScreenManager::Instance;
        for (const char* name : PlayerScreens) {
            Transform* screen = manager->transform().Find(name);
            auto* controller = screen ? screen->gameObject().GetComponent<screens::BaseScreenController>() : nullptr;
            if (reopen && controller) {
                manager->screenStack.emplace_back(controller);
            } else if (!scene::ScreenshotStage::OpenScreen(rt.scene, name)) {
                ADD_FAILURE() << "no screen " << name;
                continue;
            }
            Seconds(1.0f);
            auto* open = screens::ScreenManager::Instance->currentScreen.Get();
            if (!open || open->gameObject().name != name) {
                ADD_FAILURE() << name << " did not open";
            } else {
                ui::UiTraversal::Collect(rt.scene, rt.screen); // as a frame is drawn
                out[name] = MeasurePanel(open->gameObject());
            }
            screens::ScreenManager::Instance->HideAllScreens();
            Frames(2);
        }
        return out;
    }
};

TEST_F(PanelFitTest, ATallPhoneAddsNoEmptyBandToAScreen) {
    Build(540, 960);
    const auto reference = At(540, 960, false);
    const auto tall = At(1080, 2340, true);
    for (const char* name : PlayerScreens) {
        if (!reference.count(name) || !tall.count(name)) continue;
        const Measure& r = reference.at(name);
        const Measure& t = tall.at(name);
        EXPECT_LE(t.emptyBand, r.emptyBand + 2.0f)
            << name << ": an empty band of " << t.emptyBand << " units on the tall phone, " << r.emptyBand
            << " on the reference";
        // A list that fits ends under its last row, on both phones.
        for (const Measure* m : {&r, &t}) {
            if (m->listSlack >= 0.0f) {
                EXPECT_LE(m->listSlack, 1.0f) << name << ": the window runs on under its rows";
            }
        }
    }
}

} // namespace orrivex::scene::test
