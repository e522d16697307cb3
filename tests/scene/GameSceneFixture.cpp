/*
 * Sets up and tears down the world the scene tests run in, and lets them look objects up and press
 * them. The constructor readies settings, fonts, translations and services but no scene, so a test
 * calls Build before Object, CentreOf or Tap can reach anything. Time moves only when frames are
 * run.
 */
#include "GameSceneFixture.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/AppInfo.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"

namespace orrivex::scene::test {

using core::GameDataController;
using core::test::ShippedSettingsFile;

using namespace engine;

GameSceneTest::GameSceneTest() {
    data.app().assetsFolder = BRACKENLY_ASSETS_DIR;
    data.app().development = true;
    data.app().headless = true;
    if (auto problem = settings.MergeFile(ShippedSettingsFile())) ADD_FAILURE() << *problem;
    // The settings pointer is global; the destructor puts the old one back.
    oldSettings_ = Settings::Instance;
    Settings::Instance = &settings;
    rt.preferences = &data.prefs();
    ui = std::make_unique<ui::UiSystem>();
    std::string fontProblem;
    EXPECT_TRUE(ui->LoadFonts(fontProblem)) << fontProblem;
    i18n = std::make_unique<LocalizationManager>(&data.prefs());
    i18n->LoadFolder(data.app().assetsFolder / "i18n", "English");
    services = std::make_unique<platform::PlatformServices>(&settings, data.folder().Path());
}

GameSceneTest::~GameSceneTest() {
    // The scene goes first, while the services, translations and interface still exist.
    rt.scene.Clear();
    services.reset();
    i18n.reset();
    ui.reset();
    if (Settings::Instance == &settings) Settings::Instance = oldSettings_;
}

void GameSceneTest::Build(int width, int height, const std::function<void()>& prepare) {
    rt.screen.width = width;
    rt.screen.height = height;
    std::string error;
    ASSERT_TRUE(scene::BuildGameScene(rt, scene::GameSceneOptions{}, error)) << error;
    ASSERT_NE(GameDataController::Instance, nullptr);
    auto& player = GameDataController::Instance->persistentData.persistentPlayerData;
    player.tutorialState = core::data::TutorialState::MainTutorialFinished;
    player.damageTakenTutorialShown = true;
    // Runs after the defaults above, so a test can override them, and before the first frame.
    if (prepare) prepare();
    Frames(3);
}

GameObject* GameSceneTest::Object(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : rt.scene.Roots()) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        // "Canvas/MainScreen" looks for "MainScreen" below the root "Canvas"; on a miss, a later
        // root of the same name is tried.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

Vec2 GameSceneTest::CentreOf(const GameObject& element) const {
    const auto* rect = ui::RectTransform::Of(element);
    return rect ? rect->WorldRect().center() : Vec2(-1.0f);
}

void GameSceneTest::Tap(Vec2 at) {
    rt.input.PointerMove(at);
    rt.input.PointerDown(at);
    // Press and release each get a frame of their own.
    Frames(1);
    rt.input.PointerUp(at);
    Frames(1);
}

} // namespace orrivex::scene::test
