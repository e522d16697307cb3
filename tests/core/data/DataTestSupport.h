// Shared pieces of the data tests: a scratch folder, a time-zone switch, and the engine services the
// data controller expects (app identity, wall clock, preferences), installed for one test.
#pragma once

#include "engine/AppInfo.h"
#include "engine/DateTime.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace orrivex::core::test {

class TempFolder {
public:
    TempFolder() {
        // Together with the process id this keeps folders apart, both between test processes
        // running side by side and between several objects in one process.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("brackenly-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a killed run may carry the same name. It is
        // cleared first, so that a test starts empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal, which would end the
        // process from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// TZ belongs to the whole process, so guards have to end in the reverse order of their creation,
// as nested scopes do.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied at once, because the setenv below may invalidate the text getenv returned.
        if (had_) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; local time could otherwise still follow the old zone.
        tzset();
    }
    ~ZoneGuard() {
        // An unset TZ and an empty one mean different zones, so a variable that was missing is
        // removed again and not set to an empty text.
        if (had_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool had_ = false;
    std::string saved_;
};

// App identity with a scratch data folder, a game-driven wall clock at a fixed local time and an
// in-memory preferences store, registered as the engine's instances while the object lives.
class DataServices {
public:
    explicit DataServices(engine::DateTime now = engine::DateTime(2027, 1, 5, 10, 0, 0), std::string version = "1.23.3")
        : clock_(engine::WallClock::Mode::GameDriven) {
        app_.dataFolder = folder_.Path();
        app_.version = std::move(version);
        clock_.Set(now);
        // The previous instances are kept so that objects can be nested: a test may create its own
        // set inside the fixture's and get the fixture's back afterwards.
        oldApp_ = engine::AppInfo::Instance;
        oldClock_ = engine::WallClock::Instance;
        oldPrefs_ = engine::Preferences::Instance;
        engine::AppInfo::Instance = &app_;
        engine::WallClock::Instance = &clock_;
        engine::Preferences::Instance = &prefs_;
    }
    // This body runs before the members are destroyed, so the engine stops pointing at them while
    // they still exist.
    ~DataServices() {
        engine::AppInfo::Instance = oldApp_;
        engine::WallClock::Instance = oldClock_;
        engine::Preferences::Instance = oldPrefs_;
    }
    DataServices(const DataServices&) = delete;
    DataServices& operator=(const DataServices&) = delete;

    TempFolder& folder() { return folder_; }
    engine::AppInfo& app() { return app_; }
    engine::WallClock& clock() { return clock_; }
    engine::Preferences& prefs() { return prefs_; }

private:
    TempFolder folder_;
    engine::AppInfo app_;
    engine::WallClock clock_;
    engine::Preferences prefs_;
    engine::AppInfo* oldApp_ = nullptr;
    engine::WallClock* oldClock_ = nullptr;
    engine::Preferences* oldPrefs_ = nullptr;
};

// The folder macros have to be defined by the build, so the tests do not depend on the directory
// they are started from.
inline std::filesystem::path ShippedDataFile() { return std::filesystem::path(BRACKENLY_ASSETS_DIR) / "data.json"; }
inline std::filesystem::path ShippedSettingsFile() {
    return std::filesystem::path(BRACKENLY_ASSETS_DIR) / "settings.json";
}
inline std::filesystem::path DataTestFile(const std::string& name) {
    return std::filesystem::path(BRACKENLY_SOURCE_DIR) / "tests/core/data/files" / name;
}

} // namespace orrivex::core::test
