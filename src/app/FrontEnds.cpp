#include "app/Scenes.h"

#include "analytics/client/CollectorSettings.h"
#include "desktop/CurlHttpClient.h"
#include "desktop/SdlAudioDevice.h"
#include "desktop/SdlWindowFrontEnd.h"
#include "engine/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace orrivex::app {
namespace {

// The sound library that SDL's ALSA output loads prints its own complaints to standard error (a
// dozen lines when the machine has no sound card). Its error handler is set before SDL opens it, so
// that they go to the log file as info lines instead; SDL's own one-line reason still reaches the
// console as the game's warning.
void AlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    engine::Log::Info("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
                      error ? ": " : "", error ? std::strerror(error < 0 ? -error : error) : "");
}

void QuietSoundLibrary() {
    static const bool done = [] {
        // Kept open for the process, so that the handler stays with the library SDL opens later.
        void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler"))) set(AlsaMessage);
        return true;
    }();
    (void)done;
}

} // namespace

App::FrontEndFactory WindowFrontEndFactory() {
    return []() -> std::unique_ptr<engine::FrontEnd> {
        QuietSoundLibrary();
        return std::make_unique<desktop::SdlWindowFrontEnd>();
    };
}

App::AudioDeviceFactory DesktopAudioDeviceFactory() {
    return []() -> std::unique_ptr<engine::AudioDevice> {
        QuietSoundLibrary();
        return desktop::OpenSdlAudioDeviceLater();
    };
}

App::HttpClientFactory DesktopHttpClientFactory() {
    return [](const engine::Settings& settings) -> std::unique_ptr<engine::HttpClient> {
        desktop::CurlHttpClient::Options o;
        o.extraCaFile = orrivex::analytics::CollectorSettings::FromBuildSettings(settings).caFile;
        return std::make_unique<desktop::CurlHttpClient>(o);
    };
}

} // namespace orrivex::app
