#include "app/Scenes.h"

#include "analytics/client/CollectorSettings.h"
#include "desktop/CurlHttpClient.h"
#include "desktop/SdlAudioDevice.h"
#include "desktop/SdlWindowFrontEnd.h"

namespace orrivex::app {

App::FrontEndFactory WindowFrontEndFactory() {
    return []() -> std::unique_ptr<engine::FrontEnd> { return std::make_unique<engine::SdlWindowFrontEnd>(); };
}

App::AudioDeviceFactory DesktopAudioDeviceFactory() {
    return []() -> std::unique_ptr<engine::AudioDevice> {
        std::string error;
        return desktop::OpenSdlAudioDevice(error);
    };
}

App::HttpClientFactory DesktopHttpClientFactory() {
    return [](const engine::Settings& settings) -> std::unique_ptr<engine::HttpClient> {
        engine::CurlHttpClient::Options o;
        o.extraCaFile = Orrivex::Analytics::CollectorSettings::FromBuildSettings(settings).caFile;
        return std::make_unique<engine::CurlHttpClient>(o);
    };
}

} // namespace orrivex::app
