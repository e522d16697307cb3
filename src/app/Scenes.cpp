#include "app/Scenes.h"

#include "app/DebugOptionsPanel.h"

#include "debug/analytics_demo/AnalyticsDemoScene.h"
#include "debug/showcase/ShowcaseScene.h"
#include "scene/models/ModelGallery.h"
#include "scene/GameScene.h"

namespace orrivex::app {

App::SceneBuilder SceneByName(const std::string& name) {
    if (name == "game") {
        return [](engine::Runtime& runtime, const AppOptions& options, std::string& error) {
            scene::GameSceneOptions o;
            o.autoplay = options.autoplay;
            o.soak = options.soak;
            if (!scene::BuildGameScene(runtime, o, error)) return false;
            AddDebugOptionsPanel();
            return true;
        };
    }
#ifdef BRACKENLY_DEVELOPMENT
    // Test scenes of development builds; a release build knows only the game.
    if (name == "analytics-demo") {
        return [](engine::Runtime& runtime, const AppOptions&, std::string&) {
            debug::BuildAnalyticsDemoScene(runtime);
            return true;
        };
    }
    if (name == "showcase") {
        return [](engine::Runtime& runtime, const AppOptions&, std::string& error) {
            return debug::BuildShowcaseScene(runtime, error);
        };
    }
    if (name == "models" || name == "models-ballistas" || name == "models-enemies") {
        return [name](engine::Runtime& runtime, const AppOptions&, std::string&) {
            scene::models::BuildModelGallery(runtime, name);
            return true;
        };
    }
#endif
    return nullptr;
}

} // namespace orrivex::app
