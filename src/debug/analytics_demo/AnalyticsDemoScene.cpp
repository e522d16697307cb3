/*
 * Assembles the analytics test scene in code. At places a rectangle on the canvas, Text fills a
 * parent with a label, and Button combines the two into a clickable box. BuildAnalyticsDemoScene
 * stacks these in one column, connects each button to the demo component and finally gives that
 * component its label.
 */
#include "debug/analytics_demo/AnalyticsDemoScene.h"

#include "debug/analytics_demo/AnalyticsDemo.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::debug {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// A rectangle `x, y, width, height` in pixels from the canvas's top-left corner.
ui::RectTransform& At(engine::Scene& scene, GameObject& canvas, const std::string& name, float x, float y, float w,
                      float h) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene, name, &canvas);
    // Callers count y downwards from the top edge, so it is negated here: y = 20 is placed at -20.
    rect.Place({0.0f, 1.0f}, {w, h}, {x, -y}, {0.0f, 1.0f});
    return rect;
}

ui::Label& Text(engine::Scene& scene, GameObject& parent, const std::string& text, ui::Label::Alignment alignment) {
    // The label gets a child object of its own, stretched over the parent, so it follows the
    // parent's size.
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "Text", &parent);
    rect.Stretch();
    auto& label = rect.gameObject().AddComponent<ui::Label>();
    label.text = text;
    label.fontSize = 14.0f;
    label.alignment = alignment;
    // Keeps the text on one line even where the box is narrow, as on the 50-pixel "AB Grubu"
    // button.
    label.wrap = false;
    return label;
}

// The text also names the object. Left edge and height are fixed at 10 and 30, so buttons 50 apart
// in y leave a gap of 20.
ui::Button& Button(engine::Scene& scene, GameObject& canvas, const std::string& text, float y, float width) {
    ui::RectTransform& rect = At(scene, canvas, text, 10.0f, y, width, 30.0f);
    rect.gameObject().AddComponent<ui::Image>().color = {0.85f, 0.85f, 0.85f, 1.0f};
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    Text(scene, rect.gameObject(), text, ui::Label::Alignment::MiddleCenter);
    return button;
}

} // namespace

AnalyticsDemo& BuildAnalyticsDemoScene(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.scene;
    scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>();

    GameObject& canvas = ui::RectTransform::Create(scene, "Canvas").gameObject();
    canvas.AddComponent<ui::Canvas>().scaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;

    auto& demo = scene.CreateObject("AnalyticsDemo").AddComponent<AnalyticsDemo>();
    // The click handlers copy this plain pointer, so the component must live as long as the
    // buttons can be clicked.
    AnalyticsDemo* d = &demo;
    Button(scene, canvas, "SetUserProperty", 20.0f, 150.0f).onClick.AddListener([d] { d->SetUserProperties(); });
    Button(scene, canvas, "Log Sample Event", 70.0f, 150.0f).onClick.AddListener([d] { d->LogSampleEvent(); });
    Button(scene, canvas, "AB Grubu", 120.0f, 50.0f).onClick.AddListener([d] { d->LogAbTestButton(); });
    Button(scene, canvas, "DELETE PREFS", 170.0f, 150.0f).onClick.AddListener([d] { d->DeletePreferences(); });
    ui::RectTransform& idfa = At(scene, canvas, "IdfaLabel", 10.0f, 220.0f, 150.0f, 30.0f);
    // The component can exist before its label because its Update skips an unset reference. The
    // starting text is the prefix that Update writes.
    demo.IdfaLabel = &Text(scene, idfa.gameObject(), "IDFA: ", ui::Label::Alignment::MiddleLeft);
    return demo;
}

} // namespace orrivex::debug
