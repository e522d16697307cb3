// What every fuzz target shares: the log kept off the console (a loader that reports each damaged
// input would otherwise spend the run printing), a fixed time zone, and a scratch folder of its own
// for the loaders that read a file.
#pragma once

#include "engine/AppInfo.h"
#include "engine/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace orrivex::fuzz {

inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetConsole(false);
        setenv("TZ", "UTC", 1);
        tzset();
        return true;
    }();
    (void)done;
}

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder for this process, emptied before each input.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        path_ = base / ("brackenly-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_, ec);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

    // Empties the folder and writes the input as `name`; returns its path.
    std::filesystem::path Put(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// A scratch folder that is also the app's data folder, for the loaders that look for their file there.
inline const Scratch& ScratchDataFolder() {
    static const Scratch scratch;
    static engine::AppInfo app;
    app.dataFolder = scratch.Path();
    engine::AppInfo::Instance = &app;
    return scratch;
}

} // namespace orrivex::fuzz
