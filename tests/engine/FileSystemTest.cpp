/*
 * Runs the file functions against real files in a temporary folder. Reading is tried on things
 * that are not regular files, on missing files and around the size cap, with the error text
 * checked as well as the refusal. A folder sync leaves no trace in the files, so those tests
 * register an observer and compare the list of folders it was told about, order included.
 */
#include "engine/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

using orrivex::engine::FileSystem;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own. The process id keeps parallel runs apart, and the
// counter keeps the tests within one process apart.
class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("brackenly-fs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~FileSystemTest() override {
        // The observers set in the tests capture a local vector by reference, and that vector is
        // gone by now.
        FileSystem::SetFolderSyncObserver(nullptr);
        // With an error code, remove_all reports a failed removal here instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

// Each of these once hung the start (a FIFO waits for a writer for ever), ran it out of memory
// (/dev/zero never ends) or read something that is not a file at all.
TEST_F(FileSystemTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_directory(folder / "folder");
    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "target", "text"));
    fs::create_symlink(folder / "target", folder / "link");

    for (const char* name : {"fifo", "zero", "folder"}) {
        std::string error;
        EXPECT_FALSE(FileSystem::ReadText(folder / name, &error).has_value()) << name;
        // The link named "zero" is followed to the device behind it, and the device is what gets
        // refused.
        EXPECT_EQ(error, "not a regular file") << name;
    }
    std::string error;
    EXPECT_FALSE(FileSystem::ReadText(folder / "missing", &error).has_value());
    EXPECT_EQ(error, "No such file or directory");
    // A link to a regular file is that file.
    EXPECT_EQ(FileSystem::ReadText(folder / "link"), "text");
}

TEST_F(FileSystemTest, AFileAboveItsCapIsNotRead) {
    const std::string text(1000, 'x');
    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "file", text));
    struct Case {
        std::size_t cap;
        bool read;
    };
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{1 << 20, true}}) {
        std::string error;
        auto read = FileSystem::ReadText(folder / "file", &error, c.cap);
        EXPECT_EQ(read.has_value(), c.read) << c.cap;
        if (c.read) EXPECT_EQ(*read, text);
        else EXPECT_EQ(error, "larger than the 999 bytes allowed");
    }
    EXPECT_EQ(FileSystem::ReadText(folder / "file"), text); // the default cap is far above a game file
    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "empty", ""));
    // A cap of 0 still admits an empty file, and the error pointer may be null.
    EXPECT_EQ(FileSystem::ReadText(folder / "empty", nullptr, 0), "");
}

TEST_F(FileSystemTest, NewFoldersAndRenamesAreSyncedIntoTheirParents) {
    std::vector<fs::path> synced;
    FileSystem::SetFolderSyncObserver([&](const fs::path& f) { synced.push_back(f); });

    std::error_code ec;
    FileSystem::CreateFolders(folder / "a" / "b", ec);
    EXPECT_FALSE(ec);
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
    // Creating "a" changes the outer folder and creating "b" changes "a", so these two parents are
    // synced, outermost first.
    EXPECT_EQ(synced, (std::vector<fs::path>{folder, folder / "a"}));

    synced.clear();
    FileSystem::CreateFolders(folder / "a" / "b", ec); // already there: nothing to create or sync
    EXPECT_FALSE(ec);
    EXPECT_TRUE(synced.empty());

    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "a" / "file", "x"));
    // Forgets the syncs of the write above, so that only those of the move are counted.
    synced.clear();
    auto moved = FileSystem::MoveAside(folder / "a" / "file");
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(*moved, folder / "a" / "file.broken-1");
    EXPECT_EQ(synced, (std::vector<fs::path>{folder / "a"}));

    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "plain", "x"));
    FileSystem::CreateFolders(folder / "plain", ec);
    EXPECT_TRUE(ec); // a file where the folder should be
}

TEST_F(FileSystemTest, AWriteIntoAMissingFolderCreatesAndSyncsIt) {
    std::vector<fs::path> synced;
    FileSystem::SetFolderSyncObserver([&](const fs::path& f) { synced.push_back(f); });
    ASSERT_TRUE(FileSystem::WriteAtomic(folder / "data" / "save.json", "{}"));
    // The outer folder is synced for the new entry "data", then "data" itself for the entry of the
    // file.
    EXPECT_EQ(synced, (std::vector<fs::path>{folder, folder / "data"}));
    EXPECT_EQ(FileSystem::ReadText(folder / "data" / "save.json"), "{}");
}

} // namespace
