// The committed old saves are what the platform's serialiser writes for the records of
// tools/old-save-fixtures: when Mono is installed, the generator runs again and must write the same
// bytes, so a change to the generator cannot leave stale fixtures behind.
#include "core/data/DataTestSupport.h"
#include "core/data/legacy/OldSaveFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (access((fs::path(dir.empty() ? "." : dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string Quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int RunShell(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> BinFiles(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bin") names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(OldSaveFixtureToolTest, TheSerialiserWritesTheCommittedFixtures) {
    if (!OnPath("mcs") || !OnPath("mono")) GTEST_SKIP() << "mcs and mono are not installed";
    orrivex::test::TempFolder out;
    const fs::path script = fs::path(BRACKENLY_SOURCE_DIR) / "tools/old-save-fixtures/generate.sh";
    std::string output;
    ASSERT_EQ(RunShell("sh " + Quote(script.string()) + " " + Quote(out.Path().string()), output), 0) << output;

    const auto committed = BinFiles(orrivex::test::OldSaveFixtureFolder());
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(BinFiles(out.Path()), committed);
    for (const std::string& name : committed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(orrivex::test::ReadBytes(out / name) == orrivex::test::OldSaveFixture(name))
            << "run tools/old-save-fixtures/generate.sh and commit the result";
    }
}
