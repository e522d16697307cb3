// The committed old saves are what the platform's serialiser writes for the records of
// tools/old-save-fixtures: when Mono is installed, the generator runs again and must write the same
// bytes, so a change to the generator cannot leave stale fixtures behind.
#include "core/data/DataTestSupport.h"
#include "core/data/legacy/OldSaveFixtures.h"
#include "tools/Shell.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

using orrivex::tools::test::OnPath;
using orrivex::tools::test::RunShell;
using orrivex::tools::test::ShellQuote;

std::set<std::string> BinFiles(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bin") names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(OldSaveFixtureToolTest, TheSerialiserWritesTheCommittedFixtures) {
    if (!OnPath("mcs") || !OnPath("mono")) GTEST_SKIP() << "mcs and mono are not installed";
    orrivex::core::test::TempFolder out;
    const fs::path script = fs::path(BRACKENLY_SOURCE_DIR) / "tools/old-save-fixtures/generate.sh";
    std::string output;
    ASSERT_EQ(RunShell("sh " + ShellQuote(script.string()) + " " + ShellQuote(out.Path().string()), output), 0)
        << output;

    const auto committed = BinFiles(orrivex::core::test::OldSaveFixtureFolder());
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(BinFiles(out.Path()), committed);
    for (const std::string& name : committed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(orrivex::core::test::ReadBytes(out / name) == orrivex::core::test::OldSaveFixture(name))
            << "run tools/old-save-fixtures/generate.sh and commit the result";
    }
}
