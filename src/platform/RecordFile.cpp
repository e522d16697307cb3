#include "platform/RecordFile.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <system_error>

namespace orrivex::platform {
using engine::FileSystem;
using engine::Log;

RecordFile::RecordFile(const std::filesystem::path& folder, const std::string& fileName)
    : path_(folder.empty() ? std::filesystem::path() : folder / fileName) {}

bool RecordFile::Load(const std::function<void(const Record&)>& read) {
    if (path_.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    std::string error;
    auto text = FileSystem::ReadText(path_, &error);
    if (!text) {
        Log::Error("Cannot read {}: {}", path_.string(), error);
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
