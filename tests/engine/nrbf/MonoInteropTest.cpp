// Both directions against the real serialiser: the committed fixtures are what Mono writes today,
// and Mono reads our files back to the same contents and would write the very same bytes.
#include "engine/nrbf/MonoTool.h"
#include "engine/nrbf/Samples.h"
#include "engine/nrbf/StringList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;

namespace {
// Skipping in SetUp keeps the test bodies from running without a compiled tool, so they call
// tool.Run without asking Available() again. The tests share one scratch folder, so the file names
// carry a prefix for each test, as in properties_empty and events_empty.
class MonoInterop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tool.Available()) GTEST_SKIP() << tool.Unavailable();
    }

    std::filesystem::path Save(const std::string& name, const std::string& bytes) {
        const auto path = tool.Scratch() / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches the tool. Binary mode keeps line-end bytes as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string Load(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Mono's listing of our file, and the bytes Mono writes for the same content built afresh.
    void ExpectMonoAgrees(const std::string& name, const std::string& ours, const std::string& listing,
                          const char* command) {
        const auto file = Save(name, ours);
        std::string output;
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to the next
        // set.
        ASSERT_EQ(tool.Run({command, file.string()}, output), 0) << name << ": " << output;
        EXPECT_EQ(output, listing) << name;
        const auto rebuilt = tool.Scratch() / (name + ".mono");
        ASSERT_EQ(tool.Run({"rebuild", file.string(), rebuilt.string()}, output), 0) << name << ": " << output;
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary strings into the
        // failure text.
        EXPECT_TRUE(Load(rebuilt) == ours) << name << ": Mono writes other bytes for the same content";
    }

    MonoTool& tool = MonoTool::Get();
};
} // namespace

TEST_F(MonoInterop, CommittedFixturesAreExactlyWhatMonoWrites) {
    const auto dir = tool.Scratch() / "fixtures";
    std::string output;
    ASSERT_EQ(tool.Run({"write", dir.string()}, output), 0) << output;
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++written;
        EXPECT_TRUE(Load(entry.path()) == Fixture(entry.path().filename().string()))
            << entry.path().filename() << " differs: run tools/nrbf-fixtures/generate.sh";
    }
    // The loop only sees files the tool did write; without this count an empty folder, or a
    // fixture the tool stopped producing, would pass.
    EXPECT_EQ(written, AllFixtures().size());
}

TEST_F(MonoInterop, MonoReadsOurUserPropertiesAndWritesTheSameBytes) {
    StringObjectEntries hundred;
    // Value lengths run from 0 to 99, so key0 holds an empty string.
    for (int i = 0; i < 100; ++i) hundred.emplace_back("key" + std::to_string(i), std::string(size_t(i), 'v'));
    // Minus zero equals plain zero under ==, and NaN equals nothing, so these are checked through
    // the bit patterns in the listing. The value 1 << 40 does not fit in 32 bits.
    const StringObjectEntries edges = {
        {"", std::string("empty key")},
        {"blank", std::string()},
        {"control", std::string("tab\tnew\nline\x01 back\\slash")},
        {"astral", std::string("\U0001F600")},
        {"long", std::string(1000, 'x')},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"minus_zero", -0.0f},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"int64_min", std::numeric_limits<int64_t>::min()},
        {"false", false},
        {"huge_decimal", *Decimal::FromText("-79228162514264337593543950335")},
        {"tiny_decimal", *Decimal::FromText("0.0000000000000000000000000001")},
        {"tier", EnumValue{"orrivex.fixtures.FixtureTier", FixtureLibrary, PrimitiveType::Byte, 1}},
        {"far", EnumValue{"orrivex.fixtures.FixtureBig", FixtureLibrary, PrimitiveType::Int64, int64_t(1) << 40}},
    };
    const std::pair<const char*, StringObjectEntries> sets[] = {
        {"sample", UserProperties()}, {"empty", {}}, {"one", {{"only", 1}}}, {"edges", edges}, {"hundred", hundred}};
    for (const auto& [name, entries] : sets)
        ExpectMonoAgrees(std::string("properties_") + name, WriteStringObjectDictionary(entries), ToolListing(entries),
                         "read-dictionary");
}

TEST_F(MonoInterop, MonoReadsOurEventLogAndWritesTheSameBytes) {
    std::vector<std::string> many;
    // Lengths cycle through 0 to 299, so the length prefix, seven bits to a byte, takes one byte
    // up to 127 and two from 128. Items 0, 300, 600 and 900 are all empty and so repeat one text.
    for (int i = 0; i < 1100; ++i) many.push_back(std::string(size_t(i % 300), char('a' + i % 26)));
    const std::pair<const char*, std::vector<std::string>> sets[] = {
        {"sample", EventLog()}, {"empty", {}}, {"one", {"{}"}}, {"five", {"a", "b", "a", "", "\u00fc\U0001F600"}},
        {"many", many},
    };
    for (const auto& [name, items] : sets)
        ExpectMonoAgrees(std::string("events_") + name, WriteStringList(items), ToolListing(items), "read-list");
}
