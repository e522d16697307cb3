#include "scene/GameScene.h"

#include "engine/Camera.h"
#include "scene/interface/MainInterface.h"

namespace orrivex::scene {

bool BuildGameScene(engine::Runtime& runtime, const GameSceneOptions& /*options*/, std::string& /*error*/) {
    auto& camera = runtime.scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();

    // The battlefield goes here.

    // The interface last: its components find the game's objects at start.
    InterfaceAtlases atlases;
    BuildMainInterface(runtime.scene, atlases);
    return true;
}

} // namespace orrivex::scene
