#include "app/Scenes.h"

#include "desktop/CurlHttpClient.h"
#include "desktop/SdlAudioDevice.h"

namespace orrivex::app {

App::FrontEndFactory WindowFrontEndFactory() { return nullptr; }

App::AudioDeviceFactory DesktopAudioDeviceFactory() {
    return []() -> std::unique_ptr<engine::AudioDevice> {
        std::string error;
        return desktop::OpenSdlAudioDevice(error);
    };
}

App::HttpClientFactory DesktopHttpClientFactory() {
    return [](const engine::Settings& settings) -> std::unique_ptr<engine::HttpClient> {
        engine::CurlHttpClient::Options o;
        const auto& ca = settings.Get("analytics/caFile");
        if (ca.is_string()) o.extraCaFile = ca.get<std::string>();
        return std::make_unique<engine::CurlHttpClient>(o);
    };
}

} // namespace orrivex::app
