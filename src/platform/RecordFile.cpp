#include "platform/RecordFile.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

namespace orrivex::platform {
using engine::FileSystem;
using engine::Log;

namespace {
// The record files alive in the process, for FlushDue and FlushAll (main thread only).
std::vector<RecordFile*>& Files() {
    static std::vector<RecordFile*> files;
    return files;
}
} // namespace

RecordFile::RecordFile(const std::filesystem::path& folder, const std::string& fileName)
    : path_(folder.empty() ? std::filesystem::path() : folder / fileName) {
    Files().push_back(this);
}

RecordFile::~RecordFile() {
    // A destructor that throws ends the program: a batch that cannot be built is logged and dropped.
    try {
        Flush();
    } catch (const std::exception& e) {
        Log::Error("Cannot write {}: {}", path_.string(), e.what());
    } catch (...) {
        Log::Error("Cannot write {}: building the record failed", path_.string());
    }
    std::erase(Files(), this);
}

void RecordFile::SaveSoon(Record record) {
    SaveSoon(std::function<Record()>([record = std::move(record)] { return record; }));
}

void RecordFile::SaveSoon(std::function<Record()> make) {
    if (!pending_) pendingSince_ = std::chrono::steady_clock::now();
    pending_ = std::move(make);
}

bool RecordFile::Flush() {
    if (!pending_) return true;
    auto make = std::move(pending_);
    pending_ = nullptr;
    if (Save(make())) {
        failures_ = 0;
        return true;
    }
    // Kept for the next batch; after failures (a full disk) the batches come further apart.
    ++failures_;
    pending_ = std::move(make);
    pendingSince_ = std::chrono::steady_clock::now() +
                    std::chrono::seconds(std::min(60, int(BatchSeconds) << std::min(failures_, 5))) -
                    std::chrono::seconds(int(BatchSeconds));
    return false;
}

void RecordFile::Close() {
    Flush();
    pending_ = nullptr;
}

void RecordFile::FlushDue() {
    const auto now = std::chrono::steady_clock::now();
    for (RecordFile* file : Files())
        if (file->pending_ && now - file->pendingSince_ >= std::chrono::duration<double>(BatchSeconds)) file->Flush();
}

void RecordFile::FlushAll() {
    for (RecordFile* file : Files()) file->Flush();
}

bool RecordFile::Load(const std::function<void(const Record&)>& read) {
    if (path_.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    std::string error;
    auto text = FileSystem::ReadText(path_, &error);
    if (!text) {
        // Written over at the next save, what could not be read would be lost: it goes aside first.
        auto aside = FileSystem::MoveAside(path_);
        Log::Error("Cannot read {}: {}; {}", path_.string(), error,
                   aside ? "moved it to " + aside->string() + " and starting afresh" : std::string("left it in place"));
        return false;
    }
    try {
        Record record = Record::parse(*text);
        if (!record.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        read(record);
        return true;
    } catch (const std::exception& e) {
        auto aside = FileSystem::MoveAside(path_);
        Log::Error("Record {} is unreadable ({}); moved it to {} and starting afresh", path_.string(), e.what(),
                   aside ? aside->string() : std::string("nowhere (left in place)"));
        return false;
    }
}

bool RecordFile::Save(const Record& record) {
    if (path_.empty()) {
        if (!warnedNoFolder_) Log::Warning("No data folder: a device-service record is kept in memory only");
        warnedNoFolder_ = true;
        return false;
    }
    // Texts that are not valid UTF-8 (a title from a broken translation, say) are written with
    // replacement characters rather than losing the whole record.
    auto text = record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    auto result = FileSystem::WriteAtomic(path_, text + "\n");
    if (!result) Log::Error("Cannot write {}: {}", path_.string(), result.error);
    return result.ok;
}

void RecordFile::Append(Record& history, Record entry, size_t keep) {
    if (!history.is_array()) history = Record::array();
    history.push_back(std::move(entry));
    if (history.size() > keep) history.erase(history.begin(), history.begin() + std::ptrdiff_t(history.size() - keep));
}

std::string RecordFile::Timestamp() {
    return engine::WallClock::Instance ? engine::WallClock::Instance->Now().ToIsoString() : std::string();
}

} // namespace orrivex::platform
