// The JSON file in which a desktop stand-in keeps what it was asked and what it answered, for a person
// to read and for the stand-in itself to pick up again after a restart. Written whole and atomically
// (temporary file, fsync, rename); a file that cannot be read (not JSON, or unreadable like a file
// without read permission) is moved aside, not written over.
//
// Save writes at once (purchases, which are money). SaveSoon batches: the changes of the next
// BatchSeconds are written together, and every batched file is written at FlushAll (the app calls
// it at pause and quit) and when it goes away, so a record's cost does not grow with the play.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <chrono>
#include <functional>
#include <string>

namespace orrivex::platform {

using Record = nlohmann::ordered_json;

class RecordFile {
public:
    // An empty folder keeps the record in memory only (a warning says so once, at the first save).
    RecordFile(const std::filesystem::path& folder, const std::string& fileName);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Real seconds a batched change may wait for its write.
    static constexpr double BatchSeconds = 3.0;

    // Hands the stored record to `read`. A missing file reads as nothing (false, no message). A file
    // that is not JSON, or that `read` finds malformed (a JSON exception), is moved aside with an
    // error in the log; false then too.
    bool Load(const std::function<void(const Record&)>& read);
    bool Save(const Record& record);
    // Keeps the record to be written with the batch; `make` builds it only when it is written.
    void SaveSoon(Record record);
    void SaveSoon(std::function<Record()> make);
    // Writes a batched record now; true when nothing waits or it was written.
    bool Flush();
    // Writes a batched record one last time and forgets it, written or not: for an owner whose record
    // is made from members that go before this file does.
    void Close();
    bool Pending() const { return static_cast<bool>(pending_); }

    // Every record file of the process: the batches that are due (every frame), or all (pause, quit).
    static void FlushDue();
    static void FlushAll();

    const std::filesystem::path& Path() const { return path_; }

    // Appends `entry` to the list `history` and drops the oldest so that at most `keep` remain.
    static void Append(Record& history, Record entry, size_t keep);
    // The wall clock's local date-time as "yyyy-MM-ddTHH:mm:ss", empty without a wall clock.
    static std::string Timestamp();

private:
    std::filesystem::path path_;
    bool warnedNoFolder_ = false;
    std::function<Record()> pending_;
    std::chrono::steady_clock::time_point pendingSince_{};
    int failures_ = 0;
};

} // namespace orrivex::platform
