#include "scene/GameScene.h"

#include "analytics/client/Analytics.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/game/GameAnalytics.h"

#include "battle/effects/DpsMeterController.h"
#include "battle/effects/SpeedBoostController.h"
#include "core/CoreComponents.h"
#include "core/game/GameController.h"
#include "debug/options/DebugOptions.h"
#include "debug/options/ShowFps.h"
#include "debug/soak/SoakMonitor.h"
#include "engine/AppInfo.h"
#include "engine/Settings.h"
#include "scene/interface/UiFactory.h"
#include "engine/Camera.h"
#include "engine/render/Light.h"
#include "engine/audio/AudioSource.h"
#include "scene/sounds/SoundBank.h"
#include "screens/base/GameButton.h"
#include "services/audio/AudioController.h"
#include "scene/interface/MainInterface.h"
#include "scene/battlefield/Battlefield.h"
#include "scene/battlefield/DebugBridge.h"
#include "scene/debug/ScreenshotStage.h"
#include "scene/GameLinks.h"
#include "screens/tutorial/TutorialScreenController.h"
#include "scene/screens/ProgressScreens.h"
#include "scene/screens/GuideScreens.h"
#include "scene/screens/ServiceScreens.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "scene/sprites/InterfaceSprites.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/UiSystem.h"

namespace orrivex::scene {

using analytics::AddAnalytics;
using analytics::AnalyticsManager;
using analytics::MakeABGroupReader;
using analytics::MakeAnalyticsEventHook;
using battle::DpsMeterController;
using battle::SpeedBoostController;
using core::AddCoreComponents;
using core::CoreOptions;
using core::GameController;
using core::StartupError;
using services::AudioController;
using services::SfxType;

namespace {

// The heads-up display's fields of the game controller, as a scene file would set them.
void BindGameController(GameController& gc, const MainInterface& ui) {
    gc.BuyWeaponButton = ui.BuyWeaponButton.Get();
    gc.BuyWeaponGoldIcon = ui.BuyWeaponGoldIcon;
    gc.BuyWeaponCostText = ui.BuyWeaponCostText;
    gc.BuyWeaponNameText = ui.BuyWeaponNameText;
    gc.CharacterButton = ui.CharacterButton.Get();
    gc.CrystalText = ui.CrystalText;
    gc.DeleteWeaponButton = ui.DeleteWeaponButton.Get();
    gc.GoldText = ui.GoldText;
    gc.LevelText = ui.LevelText;
    gc.LevelUpButton = ui.LevelUpButton.Get();
    gc.SpeedBoostText = ui.SpeedBoostText;
    gc.SpeedBoostDurationText = ui.SpeedBoostDurationText;
    gc.WeaponsDpsText = ui.WeaponsDpsText;
    gc.WeaponStoreButton = ui.WeaponStoreButton.Get();
    gc.XpImage = ui.XpImage;
}

void AddHudWidgets(const MainInterface& ui) {
    engine::GameObject* hud = ui.hud.Get();
    if (!hud) return;
    hud->AddComponent<DpsMeterController>().DpsMeterText = ui.DamageMeterText;
    // On the main screen rather than the panel, which it hides during the tutorial.
    auto& boost = hud->AddComponent<SpeedBoostController>();
    boost.SpeedBoostDurationPanel = ui.SpeedBoostPanel;
    boost.RemainingDurationText = ui.SpeedBoostDurationText;
}

// The music source first (the controller takes the object's first source for it), then one source per
// effect kind. Every game button clicks through it.
void AddAudio(engine::Scene& scene, bool samples) {
    auto& audio = scene.CreateObject("Audio");
    sounds::GameSounds made = sounds::BuildGameSounds(samples);
    auto& music = audio.AddComponent<engine::AudioSource>();
    music.clip = std::move(made.tune);
    music.loop = true;
    music.volume = sounds::MusicVolume;
    audio.AddComponent<AudioController>(std::move(made.table));
    screens::GameButton::PlayClickSound = [] {
        if (AudioController::Instance) AudioController::Instance->Play(SfxType::ButtonClick1, 1.0f, 1.0f);
    };
}

// Development builds: the frame-rate label in the bottom right corner beside the buy button, clear of
// the bonus boosts' place on the right edge; the game controller reads it.
void AddDebugTools(const MainInterface& ui, GameController& controller) {
    const engine::AppInfo* app = engine::AppInfo::Instance;
    if (!app || !app->development || !ui.hud.Get()) return;
    UiFactory f(ui.hud->scene(), nullptr);
    const TextStyle style{13.0f, true, engine::ui::TextAnchor::MiddleRight, engine::ui::colors::White, true};
    auto& label = f.Label(*ui.hud.Get(), "FpsLabel", "", style, anchor::BottomRight, {90, 20}, {-8, 8});
    label.gameObject().AddComponent<debug::ShowFps>();
    controller.gameObject().AddComponent<DebugBattlefieldBridge>();
    debug::DebugOptions::Current().showTutorialScreen = [] {
        if (auto* tutorial = screens::TutorialScreenController::ShowTutorialScreen()) tutorial->SetTutorial();
    };
    controller.hooks.measuredFps = [] { return debug::ShowFps::Instance ? debug::ShowFps::Instance->Fps() : 60.0f; };
    debug::DebugOptions::Current().Reset();
    if (const engine::Settings* settings = engine::Settings::Instance) AddScreenshotStage(ui.hud->scene(), *settings);
}

// Keeps the interface's atlases for as long as the scene lives.
class InterfaceSpritesOwner : public engine::Component {
public:
    InterfaceSprites sprites;
};

InterfaceAtlases BuildSprites(engine::Scene& scene, bool pixels) {
    auto& owner = scene.CreateObject("InterfaceSprites").AddComponent<InterfaceSpritesOwner>();
    engine::ui::UiSystem* ui = engine::ui::UiSystem::Instance;
    if (!ui) return {};
    InterfaceSpriteCounts counts;
    if (auto* i18n = engine::LocalizationManager::Instance) {
        for (const std::string& language : i18n->GetAllLanguages(false))
            if (std::find(counts.languages.begin(), counts.languages.end(), language) == counts.languages.end())
                counts.languages.push_back(language);
    }
    owner.sprites = BuildInterfaceAtlases(ui->textures(), counts, pixels);
    return owner.sprites.atlases();
}

} // namespace

bool BuildGameScene(engine::Runtime& runtime, const GameSceneOptions& options, std::string& error) {
    engine::Scene& scene = runtime.scene;

    // The data first: everything after it reads the balancing document and the saved game.
    auto& data = scene.CreateObject("GameData");
    CoreOptions core;
    core.staticDataFile = options.staticDataFile;
    // Resolved at each event, so it reaches the analytics manager made just after the core.
    core.logEvent = MakeAnalyticsEventHook();
#ifndef __EMSCRIPTEN__
    // The frame never waits on the disk for a save (the page's build has no threads).
    core.saveInBackground = true;
#endif
    AddCoreComponents(data, core);
    if (std::string e = StartupError(); !e.empty()) {
        error = e;
        return false;
    }

    AddAnalytics(scene.CreateObject("Analytics"));
#ifndef __EMSCRIPTEN__
    // Nor on the disk for the analytics event file's periodic write.
    analytics::Analytics::WriteEventLogInBackground(true);
#endif
    // A run without a window needs the pictures' sizes and the sounds' lengths, not their contents.
    const bool headless = engine::AppInfo::Instance && engine::AppInfo::Instance->headless;
    AddAudio(scene, !headless);

    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    // The sun: from behind the castle's left shoulder, so that the road and the wall get their shadows.
    auto& sun = scene.CreateObject("Directional Light");
    sun.transform().SetRotation(engine::math::LookRotation(glm::normalize(engine::Vec3(0.45f, -1.0f, 0.4f))));
    sun.AddComponent<engine::Light>().shadowStrength = 0.55f;

    // The game controller's object also carries the level generator (the battlefield adds it).
    auto& controllerObject = scene.CreateObject("GameController");
    controllerObject.tag = "GameController";
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.hooks.logEvent = MakeAnalyticsEventHook();
    controller.hooks.optimalPriceGroup = MakeABGroupReader(AnalyticsManager::OptimalPriceTest);

    // The battlefield goes here.
    BuildBattlefield(scene, BattlefieldOptions{options.autoplay, {}});

    // The interface last: its components find the game's objects at start.
    const InterfaceAtlases atlases = BuildSprites(scene, !headless);
    MainInterface ui = BuildMainInterface(scene, atlases);
    BuildProgressScreens(scene, ui, atlases);
    BuildGuideScreens(scene, ui, atlases);
    BuildServiceScreens(scene, ui, atlases);
    AddServices(scene, ui);
    BindGameController(controller, ui);
    if (auto* screens = ui.screens.Get()) screens->hooks.logEvent = MakeAnalyticsEventHook();
    // Resolved when the prestige is done; CheckGameLinks reports an opener that is missing.
    controller.hooks.showPrestigeDoneScreen = [] {
        if (auto* opener = screens::ProgressScreenOpener::Instance) opener->ShowPrestigeDoneScreen();
    };
    AddHudWidgets(ui);
    AddDebugTools(ui, controller);

    if (options.soak) {
        auto& monitor = scene.CreateObject("SoakMonitor").AddComponent<debug::SoakMonitor>();
        monitor.pauseApp = [&runtime](bool paused) { runtime.Pause(paused); };
    }
    // Every link between the parts resolves before the first frame, or the log says which does not.
    const engine::AppInfo* app = engine::AppInfo::Instance;
    CheckGameLinks(app && app->development && ui.hud.Get());
    return true;
}

} // namespace orrivex::scene
