// The fixture tool of tools/nrbf-fixtures, compiled once per test run when mono and mcs are
// installed, and the text it prints for what it read, so tests can state what Mono should see.
#pragma once

#include "engine/nrbf/StringObjectDictionary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::engine::nrbf::test {

class MonoTool {
public:
    // The shared tool; Available() is false (with the reason) when it cannot be used here.
    static MonoTool& Get();

    bool Available() const { return !exe_.empty(); }
    const std::string& Unavailable() const { return reason_; }
    // A scratch folder for the files a test hands to the tool.
    const std::filesystem::path& Scratch() const { return scratch_; }

    // Runs the tool with the arguments; the exit code, with stdout and stderr in output.
    int Run(const std::vector<std::string>& args, std::string& output) const;

    ~MonoTool();

private:
    MonoTool();
    std::filesystem::path scratch_;
    std::string exe_;
    std::string reason_;
};

// What the tool's read-dictionary and read-list commands print for these contents.
std::string ToolListing(const StringObjectEntries& entries);
std::string ToolListing(const std::vector<std::string>& items);

} // namespace orrivex::engine::nrbf::test
