// What every desktop stand-in is built from: the mailbox its answers go through, the build settings
// it reads its behaviour from, and the data folder its record file lives in.
#pragma once

#include <filesystem>

namespace orrivex::engine {
class Settings;
}

namespace orrivex::platform {

class Dispatcher;

struct DesktopContext {
    Dispatcher& dispatcher;
    const engine::Settings* settings = nullptr; // null: every service behaves by its defaults
    std::filesystem::path dataFolder;           // empty: records kept in memory only
};

} // namespace orrivex::platform
