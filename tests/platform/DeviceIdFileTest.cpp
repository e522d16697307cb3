// The installation's device identifier: kept when the file holds one, and a file that does not is
// moved aside rather than written over.
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/DeviceIdFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orrivex;
using platform::DeviceIdFile;
namespace fs = std::filesystem;

TEST(DeviceIdFile, KeptWhenValidMovedAsideWhenUnreadableOrMalformed) {
    const fs::path dir = fs::temp_directory_path() / ("device-id-test-" + std::to_string(::getpid()));
    const std::string made = "0b5f6d2e-4c1a-4e7b-9a3d-8f2e1c0b7a65";
    const std::string stored = "6A1F0C2E-8D7B-4F3A-9C55-1E2D3F4A5B6C";
    enum class File { None, Valid, Malformed, Unreadable };
    struct Case {
        File file;
        std::string expected;
        bool movedAside;
    } cases[] = {{File::None, made, false},
                 {File::Valid, stored, false},
                 {File::Malformed, made, true},
                 {File::Unreadable, made, true}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "device_id";
        if (c.file == File::Valid) std::ofstream(file) << stored << "\n";
        if (c.file == File::Malformed) std::ofstream(file) << std::string(36, 'z') << "\n";
        // As root every file is readable: a folder in its place stands for a file that cannot be read.
        if (c.file == File::Unreadable) fs::create_directories(file / "inside");
        engine::LogCapture log;
        EXPECT_EQ(DeviceIdFile::LoadOrCreate(dir, [&] { return made; }), c.expected);
        EXPECT_EQ(fs::exists(dir / "device_id.broken-1"), c.movedAside);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.movedAside ? 1 : 0);
        if (c.movedAside) {
            EXPECT_TRUE(log.Contains("moved it to " + (dir / "device_id.broken-1").string()));
        }
        // Whatever was found, the next start reads the same identifier.
        EXPECT_EQ(DeviceIdFile::LoadOrCreate(dir, [] { return std::string("other"); }), c.expected);
    }
    fs::remove_all(dir);
}
