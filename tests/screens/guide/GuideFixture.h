// A headless interface for the guide's screens: a 540 x 960 canvas with the event system, the shared
// blocker and the screen manager (its analytics events noted in `events`), the game data and the event
// bus, and helpers that press interface elements through the real pointer path.
#pragma once

#include "core/data/GameDataController.h"
#include "core/util/EventManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrivex::screens::test {

using core::AnalyticsParameters;
using core::GameDataController;

class GuideTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    GuideTest() {
        GameDataController::Instance = &gd;
        rt.scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvas = &engine::ui::RectTransform::Create(rt.scene, "Canvas").gameObject();
        auto& c = canvas->AddComponent<engine::ui::Canvas>();
        c.referenceResolution = {540, 960};
        // The heads-up display first: it draws under the blocker and the screens.
        auto& hudRect = engine::ui::RectTransform::Create(rt.scene, "MainScreen", canvas);
        hudRect.Stretch();
        hud = &hudRect.gameObject();
        auto& blockerRect = engine::ui::RectTransform::Create(rt.scene, "Blocker", canvas);
        blockerRect.Stretch();
        blocker = &blockerRect.gameObject();
        blocker->AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
        blocker->SetActive(false);
        auto& screensRect = engine::ui::RectTransform::Create(rt.scene, "Screens", canvas);
        screensRect.Stretch();
        manager = &screensRect.gameObject().AddComponent<screens::ScreenManager>();
        manager->Blocker = blocker;
        manager->hooks.logEvent = [this](const std::string& name, const AnalyticsParameters& p) {
            std::string line = name;
            for (const auto& [k, v] : p) line += " " + k + "=" + v;
            events.push_back(line);
        };
    }
    ~GuideTest() override {
        if (GameDataController::Instance == &gd) GameDataController::Instance = nullptr;
    }

    engine::GameObject& screens() const { return manager->gameObject(); }

    // A new inactive screen object filling the screens' area, with its group opacity.
    template <class T>
    T& AddScreen(const std::string& name) {
        auto& rect = engine::ui::RectTransform::Create(rt.scene, name, &screens());
        rect.gameObject().SetActive(false);
        rect.Stretch();
        rect.gameObject().AddComponent<engine::ui::CanvasGroup>();
        return rect.gameObject().AddComponent<T>();
    }
    // A button of the game's kind under `parent`, placed at a point of it.
    screens::GameButton& AddButton(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                                   engine::Vec2 size = {120, 60}, engine::Vec2 offset = {0, 0}) {
        auto& rect = engine::ui::RectTransform::Create(rt.scene, name, &parent);
        rect.Place(at, size, offset);
        rect.gameObject().AddComponent<engine::ui::Image>();
        return rect.gameObject().AddComponent<screens::GameButton>();
    }
    engine::ui::Label& AddLabel(engine::GameObject& parent, const std::string& name) {
        auto& rect = engine::ui::RectTransform::Create(rt.scene, name, &parent);
        rect.Place({0.5f, 0.5f}, {300, 40});
        auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
        label.raycastTarget = false;
        return label;
    }

    // An object anywhere below `root` by name.
    static engine::GameObject* FindDeep(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name == name) return &child->gameObject();
            if (engine::GameObject* found = FindDeep(child->gameObject(), name)) return found;
        }
        return nullptr;
    }

    void Frame() { rt.Frame(Dt); }
    void Frames(int n) { rt.RunFrames(n, Dt); }
    void Seconds(float s) { rt.RunFrames(int(s / Dt + 0.5f), Dt); }
    void WaitOpen() {
        ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return manager->ScreenClosable && manager->currentScreen.Get(); }));
    }
    void WaitAllClosed() {
        ASSERT_TRUE(rt.RunUntil(120, Dt, [&] { return !manager->currentScreen.Get(); }));
    }
    bool Shown(const engine::Component& c) const { return c.gameObject().activeInHierarchy(); }

    // The centre of an interface element in screen pixels.
    engine::Vec2 CentreOf(const engine::GameObject& object) const {
        const auto r = engine::ui::RectTransform::Of(object)->WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A press and a release at a screen point, a frame each.
    void Tap(engine::Vec2 at) {
        rt.input.PointerDown(at);
        Frame();
        rt.input.PointerUp(at);
        Frame();
    }
    void Tap(const engine::GameObject& object) { Tap(CentreOf(object)); }
    void Tap(const engine::Component& c) { Tap(CentreOf(c.gameObject())); }
    void Escape() {
        rt.input.KeyDown(engine::KeyCode::Escape);
        Frame();
        rt.input.KeyUp(engine::KeyCode::Escape);
        Frame();
    }

    engine::Runtime rt;
    core::util::EventManager bus;
    GameDataController gd;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* blocker = nullptr;
    screens::ScreenManager* manager = nullptr;
    std::vector<std::string> events;
};

} // namespace orrivex::screens::test
