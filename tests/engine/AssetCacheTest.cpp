/*
 * Writes entries to a cache in a temporary folder and checks when they can be read back. An entry
 * is found by its name, the key it was written with and the build the cache was opened for, and a
 * mismatch in one of these reads as missing. Several caches are opened on the same folder to stand
 * for different builds, and files are changed behind the cache's back to stand for damage. Reads
 * that miss and writes that fail are reported through the return value, so the callers can simply
 * make the data again.
 */
#include "engine/AssetCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orrivex::engine::test {
using engine::AssetCache;

namespace {
class AssetCacheTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files. The folder is only named here; the first write or the test itself has to make it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brackenly-asset-cache-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Meant for a folder that holds exactly one file: with more it returns whichever is listed
    // last, and with none an empty path. It therefore also relies on a write leaving no second
    // file beside the entry.
    std::filesystem::path OnlyFile() const {
        std::filesystem::path found;
        for (const auto& e : std::filesystem::directory_iterator(folder)) found = e.path();
        return found;
    }
};
} // namespace

TEST_F(AssetCacheTest, GivesBackWhatWasWrittenForTheSameBuildAndKeyOnly) {
    // Neither folder exists yet, so the write has to make both levels.
    const AssetCache cache(folder / "made" / "here", "1.0+abc");
    EXPECT_FALSE(cache.Read("pictures", "k"));
    ASSERT_TRUE(cache.Write("pictures", "k", bytes));
    EXPECT_EQ(cache.Read("pictures", "k"), bytes);
    EXPECT_FALSE(cache.Read("pictures", "other key"));
    EXPECT_FALSE(cache.Read("sounds", "k"));
    EXPECT_FALSE(AssetCache(folder / "made" / "here", "1.0+abd").Read("pictures", "k"));
    // A rewrite replaces the entry.
    ASSERT_TRUE(cache.Write("pictures", "k2", std::vector<uint8_t>{}));
    // An entry with no bytes is still an entry and must not be taken for a missing one.
    EXPECT_EQ(cache.Read("pictures", "k2"), std::vector<uint8_t>{});
    // The key is checked but does not give an entry a place of its own: k2 took the place of k
    // under the same name.
    EXPECT_FALSE(cache.Read("pictures", "k"));
}

TEST_F(AssetCacheTest, ADamagedFileReadsAsMissing) {
    const AssetCache cache(folder, "1.0+abc");
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"cut short",
         [](const std::filesystem::path& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1); }},
        {"grown", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
        {"a payload byte changed",
         [](const std::filesystem::path& p) {
             // Opened for reading and writing because writing alone would empty the file first.
             // The byte is replaced in place, so the length stays right and only a check of the
             // contents can notice.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-3, std::ios::end);
             f.put('\x7f');
         }},
        {"the header changed",
         [](const std::filesystem::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(2);
             f.put('?');
         }},
        {"emptied", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
    };
    for (const Case& c : cases) {
        // Each round starts from a good entry again, which also shows that a damaged file does not
        // stand in the way of a new write.
        ASSERT_TRUE(cache.Write("pictures", "k", bytes));
        c.damage(OnlyFile());
        EXPECT_FALSE(cache.Read("pictures", "k")) << c.what;
    }
}

// Entries read ahead (on threads, while a window opens) are handed out as a read from the disk would
// be: checked against the key, damage and later writes.
TEST_F(AssetCacheTest, EntriesReadAheadAreCheckedAsEntriesReadFromTheDisk) {
    const std::vector<uint8_t> newer{42, 43};
    {
        const AssetCache writer(folder, "1.0+abc");
        ASSERT_TRUE(writer.Write("pictures", "k", bytes));
        ASSERT_TRUE(writer.Write("sounds", "k", bytes));
        ASSERT_TRUE(writer.Write("damaged", "k", bytes));
        // The same name and key for another build, in the same folder. Reading ahead must not hand
        // these bytes to the build under test.
        ASSERT_TRUE(AssetCache(folder, "1.0+other").Write("pictures", "k", newer));
    }
    // File names begin with the entry's name and a hyphen, which is how the one entry to damage is
    // picked out.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("damaged-", 0) == 0)
            std::filesystem::resize_file(e.path(), std::filesystem::file_size(e.path()) - 1);

    AssetCache cache(folder, "1.0+abc");
    cache.ReadAhead();
    EXPECT_EQ(cache.Read("pictures", "k"), bytes);
    // Handed out once; the next read goes to the disk and finds the same.
    EXPECT_EQ(cache.Read("pictures", "k"), bytes);
    // Another key misses, read ahead or not.
    EXPECT_FALSE(cache.Read("sounds", "other key"));
    // The miss with the wrong key just above must not cost the entry its proper reader.
    EXPECT_EQ(cache.Read("sounds", "k"), bytes);
    EXPECT_FALSE(cache.Read("damaged", "k"));

    // A write after the read-ahead wins over what was read.
    cache.ReadAhead();
    ASSERT_TRUE(cache.Write("sounds", "k", newer));
    EXPECT_EQ(cache.Read("sounds", "k"), newer);
    // Pictures was read ahead again and not yet handed out; once that copy is dropped, the read
    // has to fall back to the file.
    cache.DropReadAhead();
    EXPECT_EQ(cache.Read("pictures", "k"), bytes);
}

TEST_F(AssetCacheTest, ForgettingAnEntryRemovesItsFilesOfEveryBuildAndNothingElse) {
    const AssetCache cache(folder, "1.0+abc");
    ASSERT_TRUE(cache.Write("pictures", "k", bytes));
    ASSERT_TRUE(AssetCache(folder, "0.9+old").Write("pictures", "k", bytes));
    // This name and the text file below both begin with "pictures-", as the real entry's files do,
    // so matching on that prefix alone would delete too much.
    ASSERT_TRUE(cache.Write("pictures-large", "k", bytes));
    ASSERT_TRUE(cache.Write("sounds", "k", bytes));
    std::ofstream(folder / "pictures-notes.txt") << "a player's own file";
    cache.Forget("pictures");
    EXPECT_FALSE(cache.Read("pictures", "k"));
    EXPECT_FALSE(AssetCache(folder, "0.9+old").Read("pictures", "k"));
    EXPECT_EQ(cache.Read("pictures-large", "k"), bytes);
    EXPECT_EQ(cache.Read("sounds", "k"), bytes);
    EXPECT_TRUE(std::filesystem::exists(folder / "pictures-notes.txt"));
}

TEST_F(AssetCacheTest, NoFolderMeansNoCache) {
    const AssetCache none({}, "1.0+abc");
    EXPECT_FALSE(none.Write("pictures", "k", bytes));
    EXPECT_FALSE(none.Read("pictures", "k"));
    // A folder that cannot be made: the write fails and nothing is left behind.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    // A plain file stands where a folder is needed. That makes the write fail whatever rights the
    // tests run with, which a read-only folder would not do for root.
    const AssetCache blocked(folder / "file" / "below", "1.0+abc");
    EXPECT_FALSE(blocked.Write("pictures", "k", bytes));
    EXPECT_FALSE(blocked.Read("pictures", "k"));
}

TEST_F(AssetCacheTest, TheProgramBuildNamesThisBuild) {
    const std::string build = AssetCache::ProgramBuild("2.1.0");
    EXPECT_EQ(build.rfind("2.1.0+", 0), 0u) << build;
    EXPECT_GT(build.size(), std::string("2.1.0+").size()) << build;
    // The name has to be the same on each call, because entries are matched by build and a
    // changing name would make every read miss.
    EXPECT_EQ(build, AssetCache::ProgramBuild("2.1.0"));
}

} // namespace orrivex::engine::test
