#include "scene/GameScene.h"

#include "engine/Camera.h"

namespace orrivex::scene {

bool BuildGameScene(engine::Runtime& runtime, const GameSceneOptions& /*options*/, std::string& /*error*/) {
    auto& camera = runtime.scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    return true;
}

} // namespace orrivex::scene
