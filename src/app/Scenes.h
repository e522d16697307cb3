// The scenes the program opens by name (--scene) and the machine-facing parts it runs them with: the
// window front end and the HTTP client.
#pragma once

#include "app/App.h"

#include <string>

namespace orrivex::app {

// Null when this build has no scene of that name.
App::SceneBuilder SceneByName(const std::string& name);
// Null when this build has no window front end.
App::FrontEndFactory WindowFrontEndFactory();
// SDL2's sound output for a windowed run; a silent device when the machine has none.
App::AudioDeviceFactory DesktopAudioDeviceFactory();
App::HttpClientFactory DesktopHttpClientFactory();

} // namespace orrivex::app
