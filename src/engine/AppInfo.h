// What the app knows about itself: its private data folder, version text, package identifier and the
// device identifier. Filled by the app at start-up from the command line and the build settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::engine {

struct AppInfo {
    static inline AppInfo* Instance = nullptr;

    std::filesystem::path dataFolder;   // the app's private data folder ("persistent data path")
    std::filesystem::path assetsFolder; // read-only content shipped with the build
    std::string version;                // "a.b.c"
    std::string packageId;              // e.g. "com.orrivex.brackenly"
    std::string deviceId;               // a UUID made once per installation
    std::string platform = "desktop";
    bool headless = false;
    bool development = true; // development build: debug tools present

    // The data folder as text without a trailing separator, so that "/file" appends as the game expects.
    std::string DataPath() const {
        std::string p = dataFolder.string();
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    }
};

// Where a program of the game looks for the shipped content, first to last: $BRACKENLY_ASSETS_DIR,
// "assets" beside the program, "share/brackenly/assets" beside its folder, then `sourceAssets` (the
// source tree's folder in a development build; empty for none).
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& sourceAssets);

} // namespace orrivex::engine
