/*
 * Runs the whole app headless on a scratch folder and lets a test act from inside the frame loop.
 * Run() stores the language, builds a new App and wraps the game scene's builder, so that prepare
 * gets the game data and a TestScript joins the scene to call step. Tap() and Back() only press;
 * they leave the release in TestScript's static fields for its next LateUpdate.
 */
#include "screens/game/RealGameFixture.h"

#include "app/Scenes.h"
#include "core/data/PersistentData.h"
#include "core/data/TutorialState.h"
#include "core/util/SceneLookup.h"
#include "engine/Scene.h"
#include "screens/base/ScreenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/Component.h"
#include "engine/FileSystem.h"
#include "engine/Preferences.h"

#include <fstream>
#include <stdexcept>
#include <random>

namespace orrivex::screens::test {

using core::GameDataController;

namespace fs = std::filesystem;

namespace {

// Calls the test's step once a frame, after the game's own components have run theirs.
class TestScript : public engine::Component {
public:
    RealGameTest::Step step;
    engine::Runtime* runtime = nullptr;
    int frame = 0;
    void LateUpdate() override {
        if (!runtime) return;
        // Releases come before the step. The other way round, a tap made by the step would be
        // pressed and released within one LateUpdate, and no frame would see it held.
        if (release) {
            runtime->input.PointerUp(*release);
            release.reset();
        }
        if (keyUp) {
            runtime->input.KeyUp(*keyUp);
            keyUp.reset();
        }
        // The first call gets frame 0. Without a step the run lasts until its seconds are used up.
        if (step && step(*runtime, frame++)) runtime->RequestQuit();
    }
    // Static because Tap() and Back() are static and have no script at hand. Each field holds one
    // pending release, so a second tap in the same step would replace the first.
    static inline std::optional<engine::Vec2> release;
    static inline std::optional<engine::KeyCode> keyUp;
};

} // namespace

RealGameTest::RealGameTest() {
    std::random_device rd;
    // The random numbers keep tests that run at the same time in separate folders.
    dir = fs::temp_directory_path() / ("brackenly-real-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
}

RealGameTest::~RealGameTest() {
    // The app goes before its data folder does. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    app.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

int RealGameTest::Run(double seconds, const Prepare& prepare, const Step& step) {
    if (!language.empty()) {
        // The player's choice of language, as the settings screen keeps it.
        engine::Preferences preferences(dir / "preferences.json");
        // Loading first keeps the other preferences already in the folder when the file is saved
        // again.
        preferences.Load();
        preferences.SetString("language", language);
        preferences.Save();
    }
    app::AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    options.seconds = seconds;
    options.seed = 7;
    options.fakeNow = fakeNow;
    options.autoplay = autoplay;
    // Ends the old App before the next is built; the assignment alone would have both alive for a
    // moment.
    app.reset();
    app = std::make_unique<app::App>(options, "1.23.3");
    const app::App::SceneBuilder game = app::SceneByName("game");
    return app->Run(
        [&](engine::Runtime& runtime, const app::AppOptions& o, std::string& error) {
            if (!game(runtime, o, error)) return false;
            // Reached only when the game scene was built; otherwise neither prepare nor step runs.
            if (prepare && GameDataController::Instance) prepare(*GameDataController::Instance);
            auto& script = runtime.scene.CreateObject("TestScript").AddComponent<TestScript>();
            script.step = step;
            script.runtime = &runtime;
            return true;
        },
        nullptr);
}

nlohmann::json RealGameTest::SavedGame() const {
    std::ifstream in(dir / "persistentData.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, so callers
    // should check is_object() first.
    return nlohmann::json::parse(in, nullptr, false);
}

engine::GameObject& RealGameTest::Ui(const std::string& path) {
    engine::GameObject* object = core::util::Require(*engine::Scene::Instance, path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
}

void RealGameTest::Tap(engine::Runtime& runtime, const engine::GameObject& element) {
    const auto r = engine::ui::RectTransform::Of(element)->WorldRect();
    // The centre in world units: x 100 and width 80 give 140.
    const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    runtime.input.PointerDown(at);
    TestScript::release = at;
}

void RealGameTest::Back(engine::Runtime& runtime) {
    runtime.input.KeyDown(engine::KeyCode::Escape);
    TestScript::keyUp = engine::KeyCode::Escape;
}

bool RealGameTest::ScreenOpen() {
    const screens::ScreenManager* manager = screens::ScreenManager::Instance;
    return manager && manager->currentScreen.Get();
}

void RealGameTest::FinishTutorial(GameDataController& gd) {
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
    gd.persistentData.persistentPlayerData.damageTakenTutorialShown = true;
}

} // namespace orrivex::screens::test
