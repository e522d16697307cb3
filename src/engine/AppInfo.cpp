/*
 * Lists the folders that may hold the assets, best first, without checking that they exist.
 */
#include "engine/AppInfo.h"

#include <cstdlib>
#include <system_error>

namespace orrivex::engine {

std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& sourceAssets) {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("BRACKENLY_ASSETS_DIR"); env && *env) candidates.emplace_back(env);
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, both program-relative folders are skipped. For /opt/bin/game
    // they are /opt/bin/assets and /opt/share/brackenly/assets.
    if (!ec && !exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "brackenly" / "assets");
    }
    if (!sourceAssets.empty()) candidates.push_back(sourceAssets);
    return candidates;
}

} // namespace orrivex::engine
