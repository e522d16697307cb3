// The program: sets up the data folder, log, build settings, identity, preferences and the engine,
// builds the scene and runs the frame loop headless or in a window until the time is up, the window is
// closed or a signal arrives, and then quits through the game's quit path so that it saves.
#pragma once

#include "app/CommandLine.h"
#include "engine/AppInfo.h"
#include "engine/AssetCache.h"
#include "engine/FrontEnd.h"
#include "engine/HttpClient.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <functional>
#include <memory>

namespace orrivex::platform {
class PlatformServices;
}

namespace orrivex::app {

class App {
public:
    // Builds the scene's objects; returns false with a one-line reason to stop the start.
    using SceneBuilder = std::function<bool(engine::Runtime&, const AppOptions&, std::string& error)>;
    using FrontEndFactory = std::function<std::unique_ptr<engine::FrontEnd>()>;
    // Opens the sound output of a windowed run (headless runs play silently but keep sound time).
    using AudioDeviceFactory = std::function<std::unique_ptr<engine::AudioDevice>()>;
    // Makes the HTTP client from the build settings (for example an extra CA file); may return null.
    using HttpClientFactory = std::function<std::unique_ptr<engine::HttpClient>(const engine::Settings&)>;

    App(AppOptions options, std::string buildVersion);
    ~App();

    // Returns the process exit code.
    int Run(const SceneBuilder& buildScene, const FrontEndFactory& makeWindow,
            const HttpClientFactory& makeHttp = nullptr, const AudioDeviceFactory& makeAudio = nullptr);

    engine::Runtime* runtime() { return runtime_.get(); }

    // SIGINT and SIGTERM ask the running game to quit through its quit path (Run installs them too;
    // main calls this first, so that no moment of the start is left to the default action).
    static void InstallStopHandlers();
    // The signal that asked to stop, or 0.
    static int StopSignal();

    static std::filesystem::path FindAssets();
    static std::string MakeUuid();

private:
    bool Prepare(std::string& error);
    std::string LoadDeviceId();
    void Loop(engine::FrontEnd& frontEnd);

    AppOptions options_;
    std::string buildVersion_;
    engine::AppInfo appInfo_;
    engine::Settings settings_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::ui::UiSystem> ui_;
    std::unique_ptr<engine::LocalizationManager> localization_;
    std::unique_ptr<platform::PlatformServices> services_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::AssetCache> assetCache_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace orrivex::app
