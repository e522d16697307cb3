// The contents of the committed fixtures, as the fixture tool builds them in C#, and a reader for
// the fixture files. Kept in one place so the decoding tests, the byte-equality tests and the live
// Mono tests all speak of the same data.
#pragma once

#include "engine/nrbf/StringObjectDictionary.h"

#include <string>
#include <vector>

namespace orrivex::engine::nrbf::test {

inline const std::string FixtureLibrary = "nrbf-fixtures, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The bytes of tests/engine/nrbf/fixtures/<name>; fails the test when the file is missing.
std::string Fixture(const std::string& name);

StringObjectEntries UserProperties();    // user_properties.bin
StringObjectEntries ManyProperties();    // user_properties_many.bin: "k0".."k39" -> 0..39
std::vector<std::string> EventLog();     // event_log.bin
std::vector<std::string> LongEventLog(); // event_log_many.bin: "e0".."e599"

// Every fixture the tool writes, with the function that rebuilds it with our writer (empty for
// fixtures that are not one of the analytics files).
struct FixtureFile {
    std::string name;
    std::string (*write)();
};
const std::vector<FixtureFile>& AllFixtures();

} // namespace orrivex::engine::nrbf::test
