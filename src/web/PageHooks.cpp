// What the page's script calls in the game: the back gesture, the page being hidden (the tab closing
// too), and a read-only description of the tutorial's current step with the points to touch in CSS
// pixels of the canvas, which the browser test plays by touch as a player following the hand would.
#include "web/WebFrontEnd.h"

#include "battle/weapons/WeaponController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScreenManager.h"
#include "screens/tutorial/TutorialScreenController.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <string_view>

namespace orrivex::web {
namespace {

using engine::Vec2;

// The middle of an interface element, or of a world object's collider as the camera sees it, in
// drawable pixels (y up); false when it is off screen.
bool ScreenPoint(const engine::Scene& scene, const engine::Screen& screen, const engine::GameObject& object,
                 Vec2& out) {
    if (const auto* rect = engine::ui::RectTransform::Of(object)) {
        const auto r = rect->WorldRect();
        out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        return true;
    }
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return false;
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const engine::Vec3 p = camera->WorldToScreenPoint(box ? box->WorldBox().center : object.transform().position());
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > float(screen.width) || p.y > float(screen.height))
        return false;
    out = {p.x, p.y};
    return true;
}

engine::GameObject* FindActive(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        if (object.name == name) return &object;
        if (engine::GameObject* found = FindActive(object, name)) return found;
    }
    return nullptr;
}

nlohmann::json ToCss(const WebInput::Surface& s, Vec2 p) {
    const double sx = s.drawableWidth > 0 ? s.cssWidth / double(s.drawableWidth) : 1.0;
    const double sy = s.drawableHeight > 0 ? s.cssHeight / double(s.drawableHeight) : 1.0;
    return nlohmann::json::array({double(p.x) * sx, (double(s.drawableHeight) - double(p.y)) * sy});
}

} // namespace
} // namespace orrivex::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void brackenly_back() {
    if (auto* front = orrivex::web::WebFrontEnd::Instance) front->input().Back();
}

EMSCRIPTEN_KEEPALIVE void brackenly_page_hidden(int hidden) {
    if (auto* front = orrivex::web::WebFrontEnd::Instance) front->input().SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE double brackenly_frames_shown() {
    auto* front = orrivex::web::WebFrontEnd::Instance;
    return front ? double(front->framesShown()) : 0.0;
}

// {"state": N, "screen": name or "", "closable": bool, "ballistas": N, "step": "ok" | "tap" | "drag" | "wait" | "none", "at": [x, y], "to": [x, y]}
EMSCRIPTEN_KEEPALIVE const char* brackenly_tutorial_step() {
    using namespace orrivex::battle;
    using namespace orrivex::core;
    static std::string text;
    nlohmann::json out;
    out["state"] = int(orrivex::screens::TutorialScreenController::State());
    out["step"] = "none";
    auto* front = orrivex::web::WebFrontEnd::Instance;
    orrivex::engine::Runtime* runtime = front ? front->runtime() : nullptr;
    orrivex::screens::TutorialScreenController* tutorial = orrivex::screens::TutorialScreenController::Instance;
    orrivex::screens::ScreenManager* manager = orrivex::screens::ScreenManager::Instance;
    const orrivex::screens::BaseScreenController* current = manager ? manager->currentScreen.Get() : nullptr;
    out["screen"] = current ? current->gameObject().name : std::string();
    out["closable"] = !manager || manager->ScreenClosable; // false while a screen opens or closes
    if (runtime) out["ballistas"] = runtime->scene.FindObjectsOfType<WeaponController>().size();
    if (runtime && tutorial && tutorial->gameObject().activeInHierarchy()) {
        const auto& surface = front->input().surface();
        orrivex::engine::Vec2 at, to;
        orrivex::engine::GameObject* target = orrivex::screens::TutorialScreenController::TargetObject.Get();
        orrivex::screens::GameButton* ok = tutorial->OkButton.Get();
        if (manager && !manager->ScreenClosable) {
            out["step"] = "wait";
        } else if (ok && ok->gameObject().activeInHierarchy() &&
                   orrivex::web::ScreenPoint(runtime->scene, runtime->screen, ok->gameObject(), at)) {
            out["step"] = "ok";
            out["at"] = orrivex::web::ToCss(surface, at);
        } else if (target && target->activeInHierarchy() &&
                   orrivex::web::ScreenPoint(runtime->scene, runtime->screen, *target, at)) {
            out["at"] = orrivex::web::ToCss(surface, at);
            orrivex::engine::GameObject* destination = tutorial->DragDestination();
            if (destination && orrivex::web::ScreenPoint(runtime->scene, runtime->screen, *destination, to)) {
                out["step"] = "drag";
                out["to"] = orrivex::web::ToCss(surface, to);
            } else {
                // The store's row moves while the store opens; its hand says when it stands still.
                const bool settling = orrivex::screens::TutorialScreenController::State() ==
                                          orrivex::core::data::TutorialState::PurchaseFromStore &&
                                      !tutorial->HandShown();
                out["step"] = settling ? "wait" : "tap";
            }
        } else {
            out["step"] = "wait";
        }
    }
    text = out.dump();
    return text.c_str();
}

// The middle of the active object with this name or path ("SettingsButton", "Canvas/MainScreen"), in
// CSS pixels of the canvas: "[x, y]", or "null" when there is none or it is off screen.
EMSCRIPTEN_KEEPALIVE const char* brackenly_locate(const char* nameOrPath) {
    using namespace orrivex::battle;
    using namespace orrivex::core;
    static std::string text;
    text = "null";
    auto* front = orrivex::web::WebFrontEnd::Instance;
    orrivex::engine::Runtime* runtime = front ? front->runtime() : nullptr;
    orrivex::engine::GameObject* object = nullptr;
    // A name is looked for on the open screen first: every screen has its own "CloseButton".
    const auto* manager = orrivex::screens::ScreenManager::Instance;
    if (runtime && nameOrPath && manager && manager->currentScreen.Get() && !std::strchr(nameOrPath, '/'))
        object = orrivex::web::FindActive(manager->currentScreen->gameObject(), nameOrPath);
    if (!object && runtime && nameOrPath) object = runtime->scene.Find(nameOrPath);
    orrivex::engine::Vec2 at;
    if (object && object->activeInHierarchy() &&
        orrivex::web::ScreenPoint(runtime->scene, runtime->screen, *object, at))
        text = orrivex::web::ToCss(front->input().surface(), at).dump();
    return text.c_str();
}

} // extern "C"
