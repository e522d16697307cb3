// The JSON file in which a desktop stand-in keeps what it was asked and what it answered, for a person
// to read and for the stand-in itself to pick up again after a restart. Written whole and atomically
// (temporary file, fsync, rename); a file that cannot be read is moved aside, not deleted.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace orrivex::platform {

using Record = nlohmann::ordered_json;

class RecordFile {
public:
    // An empty folder keeps the record in memory only (a warning says so once, at the first save).
    RecordFile(const std::filesystem::path& folder, const std::string& fileName);

    // Hands the stored record to `read`. A missing file reads as nothing (false, no message). A file
    // that is not JSON, or that `read` finds malformed (a JSON exception), is moved aside with an
    // error in the log; false then too.
    bool Load(const std::function<void(const Record&)>& read);
    bool Save(const Record& record);

    const std::filesystem::path& Path() const { return path_; }

    // Appends `entry` to the list `history` and drops the oldest so that at most `keep` remain.
    static void Append(Record& history, Record entry, size_t keep);
    // The wall clock's local date-time as "yyyy-MM-ddTHH:mm:ss", empty without a wall clock.
    static std::string Timestamp();

private:
    std::filesystem::path path_;
    bool warnedNoFolder_ = false;
};

} // namespace orrivex::platform
