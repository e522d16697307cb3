#include "app/Scenes.h"

#include "app/DebugOptionsPanel.h"
#include "app/ShowcaseOverlay.h"

#include "analytics/game/AnalyticsManager.h"
#include "debug/analytics_demo/AnalyticsDemoScene.h"
#include "debug/lab/LabSampler.h"
#include "debug/showcase/ShowcaseScene.h"
#include "scene/models/ModelGallery.h"
#include "scene/GameScene.h"
#include "screens/base/ScreenManager.h"
#include "engine/Preferences.h"

namespace orrivex::app {

using analytics::AnalyticsManager;

namespace {

// A forced A/B group is the number the installation would have drawn for it, kept where the draw is
// kept: the middle of the group's share, or above the test's share for group 0.
void ForceABGroups(const AppOptions& options) {
    if (options.abGroups.empty() || !engine::Preferences::Instance) return;
    for (const auto& test : AnalyticsManager::GameABTests()) {
        for (const auto& [name, group] : options.abGroups) {
            if (name != test.Name) continue;
            const float number = group == 0 ? (test.Percent + 1.0f) / 2.0f
                                            : (float(group) - 0.5f) / float(test.GroupCount) * test.Percent;
            engine::Preferences::Instance->SetFloat(test.PreferencesKey(), number);
        }
    }
}

// The balance lab's samples, read from the real game state once a game-minute.
bool AddLabSampler(engine::Runtime& runtime, const AppOptions& options, std::string& error) {
    if (options.samplesFile.empty()) return true;
    debug::LabSampler::Hooks hooks;
    for (const auto& test : AnalyticsManager::GameABTests()) hooks.abTests.push_back(test.Name);
    hooks.abGroup = [](const std::string& test) { return AnalyticsManager::ABGroup(test); };
    hooks.currentScreen = []() -> const void* {
        return screens::ScreenManager::Instance ? screens::ScreenManager::Instance->currentScreen.Get() : nullptr;
    };
    auto& sampler =
        runtime.scene.CreateObject("LabSampler").AddComponent<debug::LabSampler>(options.samplesFile, hooks);
    error = sampler.error();
    return error.empty();
}

} // namespace

App::SceneBuilder SceneByName(const std::string& name) {
    if (name == "game") {
        return [](engine::Runtime& runtime, const AppOptions& options, std::string& error) {
            scene::GameSceneOptions o;
            o.autoplay = options.autoplay;
            o.soak = options.soak;
            o.staticDataFile = options.dataFile;
            ForceABGroups(options);
            if (!scene::BuildGameScene(runtime, o, error)) return false;
            AddDebugOptionsPanel();
            return AddLabSampler(runtime, options, error);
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
            if (!debug::BuildShowcaseScene(runtime, error)) return false;
            // The overlay is the window's (SDL, GL): the program adds the panel, not the scene.
            AddShowcaseOverlayPanel();
            return true;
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
