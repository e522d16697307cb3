// The browser build's machine-facing parts for the app (declared in app/Scenes.h): the page's canvas,
// Web Audio and the browser's fetch, in place of the desktop's window, sound device and curl.
#include "app/Scenes.h"

#include "web/FetchHttpClient.h"
#include "web/WebAudioDevice.h"
#include "web/WebFrontEnd.h"

namespace orrivex::app {

App::FrontEndFactory WindowFrontEndFactory() {
    return []() -> std::unique_ptr<engine::FrontEnd> { return std::make_unique<web::WebFrontEnd>(); };
}

App::AudioDeviceFactory DesktopAudioDeviceFactory() {
    return []() -> std::unique_ptr<engine::AudioDevice> { return std::make_unique<web::WebAudioDevice>(); };
}

App::HttpClientFactory DesktopHttpClientFactory() {
    return [](const engine::Settings&) -> std::unique_ptr<engine::HttpClient> {
        return std::make_unique<web::FetchHttpClient>();
    };
}

} // namespace orrivex::app
