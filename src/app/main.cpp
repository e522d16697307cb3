// Brackenly's entry point: parse the command line and hand over to the App.
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Scenes.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace orrivex;
    app::App::InstallStopHandlers();
    auto parsed = app::ParseCommandLine(argc, argv, BRACKENLY_VERSION_TEXT);
    if (parsed.kind == app::ParseOutcome::Exit) {
        // The text goes through "%s" so that a percent sign in it is printed and not taken as a
        // format.
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.output.c_str());
        return parsed.exitCode;
    }
    // Looked up before the App is constructed, so an unknown name ends the run with code 2 and no
    // App to take down. An empty builder tests as false.
    auto scene = app::SceneByName(parsed.options.scene);
    if (!scene) {
        std::fprintf(stderr, "brackenly: this build has no scene \"%s\"\n", parsed.options.scene.c_str());
        return 2;
    }
    app::App game(parsed.options, BRACKENLY_VERSION_TEXT);
    return game.Run(scene, app::WindowFrontEndFactory(), app::DesktopHttpClientFactory(),
                    app::DesktopAudioDeviceFactory());
}
