// The stand-ins' record files: batched writes whose number does not grow with the play, and a file
// that cannot be read kept aside instead of written over.
#include "PlatformTest.h"

#include "platform/DesktopGameService.h"

#include <fstream>

namespace orrivex::platform::test {
namespace {

using engine::FileSystem;
namespace fs = std::filesystem;

// A disk that refuses the last write at quit: the batch is tried once and dropped with one line. The
// file's own end tried it again, building the record from the service's members after they had gone.
TEST_F(PlatformTest, AGameServiceRecordRefusedAtQuitIsTriedOnceAndDropped) {
    int writes = 0;
    FileSystem::SetWriteFault([&](const fs::path& p) {
        if (p.filename() != "game_service.json") return false;
        ++writes;
        return true;
    });
    engine::LogCapture log;
    {
        DesktopGameService service(Context());
        for (int i = 0; i < 50; ++i) service.IncrementAchievement("brackenly.mergeweapons.1", 1, nullptr);
        Pump(1.0);
    }
    FileSystem::SetWriteFault({});
    EXPECT_EQ(writes, 1);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("game_service.json") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(fs::exists(folder / "game_service.json"));
}

TEST_F(PlatformTest, GameServiceIncrementsAreWrittenInBatchesNotOneByOne) {
    int writes = 0;
    FileSystem::SetWriteFault([&](const fs::path& p) {
        if (p.filename() == "game_service.json") ++writes;
        return false;
    });
    {
        DesktopGameService service(Context());
        service.Authenticate(nullptr);
        Pump(2.0);
        for (int i = 0; i < 500; ++i) service.IncrementAchievement("brackenly.mergeweapons.1", 1, nullptr);
        RecordFile::FlushDue();
        EXPECT_EQ(writes, 0) << "the batch waits a few seconds";
        RecordFile::FlushAll(); // pause
        EXPECT_EQ(writes, 1);
        RecordFile::FlushAll();
        EXPECT_EQ(writes, 1) << "nothing new, nothing written";
        service.IncrementAchievement("brackenly.mergeweapons.1", 1, nullptr);
    } // quit: the service goes and writes what is left
    EXPECT_EQ(writes, 2);
    FileSystem::SetWriteFault({});
    const Record file = ReadRecord("game_service.json");
    ASSERT_EQ(file["achievements"].size(), 1u);
    EXPECT_EQ(file["achievements"][0]["currentSteps"], 501);
    DesktopGameService again(Context());
    ASSERT_EQ(again.Achievements().size(), 1u);
    EXPECT_EQ(again.Achievements()[0].currentSteps, 501);
}

TEST_F(PlatformTest, ABatchThatCannotBeBuiltAtQuitIsLoggedNotACrash) {
    {
        RecordFile file(folder, "broken.json");
        file.SaveSoon([]() -> Record { throw std::runtime_error("no memory left"); });
    } // the batch is written when the file goes away
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no memory left", engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(folder / "broken.json"));
}

TEST_F(PlatformTest, ARecordThatCannotBeReadIsMovedAsideNotWrittenOver) {
    // As root every file is readable: a folder in its place stands for a file without read permission.
    fs::create_directories(folder / "game_service.json");
    std::ofstream(folder / "game_service.json" / "kept") << "evidence";
    {
        DesktopGameService service(Context());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(
            log.Contains("moved it to " + (folder / "game_service.json.broken-1").string(), engine::LogLevel::Error));
        service.Activate(false);
    }
    EXPECT_TRUE(fs::exists(folder / "game_service.json.broken-1" / "kept"));
    EXPECT_TRUE(ReadRecord("game_service.json").is_object());
}

} // namespace
} // namespace orrivex::platform::test
