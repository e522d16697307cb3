// The saved game survives the process being killed at any moment of a save: a child process saves as
// fast as it can and reports each completed save down a pipe; the parent kills it with SIGKILL at a
// random moment and then loads what is on disk, which must be the last save the child reported or the
// one it was writing. Five hundred times, each run starting from what the previous one left.
#include "core/data/DataTestSupport.h"
#include "core/data/PersistentDataFile.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace orrivex::core::data::v2;
using orrivex::engine::DateTime;
namespace fs = std::filesystem;

namespace {

[[noreturn]] void SaveUntilKilled(const PersistentDataFile& file, PersistentData save, int reportFd) {
    for (int64_t gold = int64_t(save.playerData.playerGold) + 1;; ++gold) {
        save.playerData.playerGold = double(gold);
        if (!file.Write(save)) _exit(3);
        if (::write(reportFd, &gold, sizeof gold) != sizeof gold) _exit(4);
    }
}

// The last value the child reported, or `fallback` when it reported none.
int64_t LastReported(int readFd, int64_t fallback) {
    int64_t value = 0;
    int64_t last = fallback;
    while (::read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(CrashConsistency, AKillAtAnyMomentOfASaveLeavesTheLastCompletedSaveOrTheNext) {
    orrivex::core::test::TempFolder folder;
    const PersistentDataFile file(folder / "persistentData.json");
    const PersistentData defaults = PersistentData::NewSave(DateTime(2027, 1, 5, 10, 0, 0));
    PersistentData save = defaults;
    // A late-game sized save, so that a write takes long enough to be interrupted in the middle.
    for (int type = 0; type < 300; ++type)
        save.WeaponStoreList.push_back(std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{type % 7, type}));
    ASSERT_TRUE(file.Write(save));

    std::mt19937 random(20261222u);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int64_t expected = int64_t(save.playerData.playerGold);
    int killedMidWrite = 0;
    for (int run = 0; run < 500; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(file, save, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own with " << status;
        const int64_t reported = LastReported(fds[0], expected);
        ::close(fds[0]);

        if (fs::exists(folder / "persistentData.json.tmp")) ++killedMidWrite;
        auto loaded = file.Load(defaults);
        ASSERT_TRUE(loaded.has_value()) << "run " << run << ": nothing loadable on disk";
        const auto gold = int64_t(loaded->playerData.playerGold);
        ASSERT_TRUE(gold == reported || gold == reported + 1)
            << "run " << run << ": loaded " << gold << ", last completed save " << reported;
        // A broken main file would have been moved aside at load: atomic saves never leave one.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            ASSERT_EQ(entry.path().string().find(".broken"), std::string::npos) << entry.path();
        expected = gold;
        save = *loaded;
    }
    // Many kills must have landed in the middle of writing the temporary file, or the test proved
    // nothing about interrupted saves.
    RecordProperty("killedMidWrite", killedMidWrite);
    EXPECT_GT(killedMidWrite, 50);
}

} // namespace
