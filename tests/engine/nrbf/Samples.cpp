/*
 * Supplies the expected contents of the fixture files and the bytes of the files themselves. The
 * sample functions give plain values, which tests compare with decoded files or pass to the
 * writers to compare bytes. The table of fixtures pairs file names with the call that rebuilds
 * them, where there is one.
 */
#include "engine/nrbf/Samples.h"

#include "engine/nrbf/StringList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orrivex::engine::nrbf::test {

// The file is opened in binary mode so that no byte is translated. A missing file records a
// failure and yields an empty string, because a function that returns a value cannot use ASSERT.
std::string Fixture(const std::string& name) {
    const std::string path = std::string(BRACKENLY_SOURCE_DIR) + "/tests/engine/nrbf/fixtures/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Order and exact types matter, since the same entries are compared byte for byte with the file.
// The type FixtureMode occurs twice, with another enumeration between, so its second use is
// covered too.
StringObjectEntries UserProperties() {
    return {
        {"user_id", std::string("player-0042")},
        {"level", int32_t(12)},
        {"gold", 1234567.25},
        {"ratio", 0.1f},
        {"first_seen", int64_t(1700000000123)},
        {"premium", true},
        {"price", *Decimal::FromText("4.99")},
        {"mode", EnumValue{"orrivex.fixtures.FixtureMode", FixtureLibrary, PrimitiveType::Int32, 2}},
        {"name", std::string("Zo\u00eb \u2713")},
        {"tier", EnumValue{"orrivex.fixtures.FixtureTier", FixtureLibrary, PrimitiveType::Byte, 3}},
        {"mode_again", EnumValue{"orrivex.fixtures.FixtureMode", FixtureLibrary, PrimitiveType::Int32, 0}},
        {"lowest", INT32_MIN},
        {"empty", std::string()},
    };
}

StringObjectEntries ManyProperties() {
    StringObjectEntries entries;
    for (int32_t i = 0; i < 40; ++i) entries.emplace_back("k" + std::to_string(i), i);
    return entries;
}

std::vector<std::string> EventLog() {
    return {
        R"({"type":"session_start","time":1700000000123})",
        "{\"type\":\"button\",\"screen_name\":\"Caf\u00e9\"}",
        R"({"type":"wavePassed","wave":12})",
    };
}

std::vector<std::string> LongEventLog() {
    std::vector<std::string> items;
    for (int i = 0; i < 600; ++i) items.push_back("e" + std::to_string(i));
    return items;
}

// The list is built once and lives until the program ends, so the reference stays valid. Some
// entries have a null write function, which has to be checked before calling it.
const std::vector<FixtureFile>& AllFixtures() {
    static const std::vector<FixtureFile> files = {
        {"user_properties.bin", [] { return WriteStringObjectDictionary(UserProperties()); }},
        {"user_properties_empty.bin", [] { return WriteStringObjectDictionary({}); }},
        {"user_properties_many.bin", [] { return WriteStringObjectDictionary(ManyProperties()); }},
        {"event_log.bin", [] { return WriteStringList(EventLog()); }},
        {"event_log_empty.bin", [] { return WriteStringList({}); }},
        {"event_log_many.bin", [] { return WriteStringList(LongEventLog()); }},
        {"object_graph.bin", nullptr},
        {"user_properties_odd.bin", nullptr}, // values only the platform can box
        {"event_log_long.bin", nullptr},
    };
    return files;
}

} // namespace orrivex::engine::nrbf::test
