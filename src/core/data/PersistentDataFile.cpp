/*
 * Turns a saved game into JSON text and back, and picks which copy on disk to use. Write checks
 * the numbers and either writes at once or queues the save for Writer; both routes end in
 * WriteText, which decides about the backup before it replaces the main file. Load takes each copy
 * through ReadCopy and FromText, main file first. mutex_ guards the queue and its flags, while
 * accepted_ has no lock and relies on Load calling Flush first.
 */
#include "core/data/PersistentDataFile.h"

#include "core/data/RecordJson.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace orrivex::core::data::v2 {
namespace fs = std::filesystem;
using engine::FileSystem;
using engine::Log;

// Defined here because the header does not know the Json type; the destructor, which frees the
// queue, must stay below this definition. Writer uses records when it is set, else json.
struct PersistentDataFile::PendingSave {
    Json json;
    // A copy of the records whose tree the writer builds itself (then `json` is unused).
    std::optional<PersistentData> records;
};

PersistentDataFile::PersistentDataFile(fs::path file) : file_(std::move(file)) {}

// Destroying a std::thread that is still joinable ends the program, so the writer is joined first.
PersistentDataFile::~PersistentDataFile() { WriteInBackground(false); }

// writer_ is tested without the mutex here and in Write, so both belong on the same thread.
void PersistentDataFile::WriteInBackground(bool on) {
    if (on == writer_.joinable()) return;
    if (on) {
        stop_ = false;
        writer_ = std::thread([this] { Writer(); });
        return;
    }
    {
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    writer_.join(); // the writer finishes every save handed to it first
}

void PersistentDataFile::Flush() const {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: Writer takes a save out before writing it, and writing_ covers
    // that gap. With no writer running both conditions hold and this returns at once.
    changed_.wait(lock, [&] { return pending_.empty() && !writing_; });
}

void PersistentDataFile::Writer() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return; // stopping, and nothing is left
        const std::unique_ptr<PendingSave> save = std::move(pending_.front());
        pending_.pop_front();
        writing_ = true;
        // Making the text and writing it run unlocked, so Write can queue further saves meanwhile.
        lock.unlock();
        WriteText(DumpJson(save->records ? WriteJson(*save->records) : save->json));
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

fs::path PersistentDataFile::BackupFile() const { return FileSystem::BackupPath(file_); }

bool PersistentDataFile::Exists() const {
    Flush();
    std::error_code ec;
    return fs::exists(fs::symlink_status(file_, ec)) || fs::exists(fs::symlink_status(BackupFile(), ec));
}

std::string PersistentDataFile::ToText(const PersistentData& data) { return WriteJsonText(data); }

std::optional<PersistentData> PersistentDataFile::FromText(std::string_view text, const std::string& documentName,
                                                           const PersistentData& defaults, std::string& error) {
    JsonReadContext context(documentName);
    Json json;
    if (!ParseJson(text, json, context)) {
        error = context.Error();
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = documentName + ": the saved game must be a JSON object";
        return std::nullopt;
    }
    PersistentData data = defaults;
    ReadJson(json, data, context);
    if (context.Failed()) {
        error = context.Error();
        return std::nullopt;
    }
    // Looks at the parsed tree, because data already holds the defaults and cannot show what was
    // absent. The text {} passes the object test above and is refused here since enemyData is
    // missing.
    for (const char* record : RequiredRecords) {
        auto found = json.find(record);
        if (found == json.end() || !found->is_object()) {
            error = documentName + ": is not a saved game (" + record +
                    (found == json.end() ? " is missing)" : " is not an object)");
            return std::nullopt;
        }
    }
    return data;
}

std::optional<PersistentData> PersistentDataFile::ReadCopy(const fs::path& copy, const PersistentData& defaults,
                                                           std::string& error) const {
    std::string why;
    auto text = FileSystem::ReadText(copy, &why, MaxFileBytes);
    if (!text) {
        error = copy.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    return FromText(*text, copy.string(), defaults, error);
}

std::optional<PersistentData> PersistentDataFile::Load(const PersistentData& defaults, Source* source) const {
    Flush();
    std::error_code ec;
    const fs::path backup = BackupFile();
    if (source) *source = Source::Nothing;
    accepted_.reset();
    // A FIFO or a dangling link counts as a file that is there and cannot be read.
    const bool hasMain = fs::exists(fs::symlink_status(file_, ec));
    if (hasMain) {
        std::string error;
        // Taken before reading: if the file is replaced meanwhile, this stamp will not match and
        // the next write examines the new file.
        const auto stamp = FileSystem::Stamp(file_);
        if (auto data = ReadCopy(file_, defaults, error)) {
            accepted_ = stamp;
            if (source) *source = Source::Main;
            return data;
        }
        auto movedTo = FileSystem::MoveAside(file_);
        Log::Error("The saved game cannot be used: {}; kept it as {}", error,
                   movedTo ? movedTo->string() : std::string("(could not move it aside)"));
    }
    if (!fs::exists(fs::symlink_status(backup, ec))) {
        if (hasMain) Log::Error("There is no backup of the saved game at {}", backup.string());
        return std::nullopt;
    }
    std::string error;
    // accepted_ stays empty on this path. With the main file moved aside, the next save has
    // nothing to turn into a backup, so this good copy is kept; the save after that may use the
    // main file written in between.
    if (auto data = ReadCopy(backup, defaults, error)) {
        Log::Error("Continuing from the backup of the saved game, {}", backup.string());
        if (source) *source = Source::Backup;
        return data;
    }
    auto movedTo = FileSystem::MoveAside(backup);
    Log::Error("The backup of the saved game cannot be used either: {}; kept it as {}", error,
               movedTo ? movedTo->string() : std::string("(could not move it aside)"));
    return std::nullopt;
}

bool PersistentDataFile::MainFileMayBecomeBackup() const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return false;
    // A matching stamp spares reading and parsing the whole file at every save; otherwise the
    // content decides.
    if (accepted_ && FileSystem::Stamp(file_) == accepted_) return true;
    std::string error;
    if (ReadCopy(file_, PersistentData{}, error)) return true;
    auto movedTo = FileSystem::MoveAside(file_);
    Log::Error("The saved game file was replaced by one that cannot be used: {}; kept it as {}", error,
               movedTo ? movedTo->string() : std::string("(could not move it aside)"));
    return false;
}

bool PersistentDataFile::Write(const PersistentData& data) const {
    if (writer_.joinable() && AllNumbersFinite(data)) {
        // A copy of the records is far cheaper than their tree: the writer builds the tree.
        auto save = std::make_unique<PendingSave>(PendingSave{Json(), data});
        // Copying PersistentData copies just the pointers in its three lists. The records behind
        // them must be separated before the save is queued, or the game could change them while
        // the writer reads them.
        OwnSharedRecords(*save->records);
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(save));
        }
        changed_.notify_all();
        return true;
    }
    // Reached without a writer, or with one when a number is not finite; the tree lets
    // FindNonFiniteNumber name the place for the log.
    auto save = std::make_unique<PendingSave>(PendingSave{WriteJson(data), std::nullopt});
    // Refused here, not on the writer: the caller learns of it.
    if (auto where = FindNonFiniteNumber(save->json)) {
        Log::Error("Saving the game to {} refused: {} is not a finite number; the previous save is kept",
                   file_.string(), *where);
        return false;
    }
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(save));
        }
        changed_.notify_all();
        return true;
    }
    return WriteText(DumpJson(save->json));
}

bool PersistentDataFile::WriteText(const std::string& text) const {
    // Must come before WriteAtomic, as it judges the file that is about to be replaced.
    const bool keepBackup = MainFileMayBecomeBackup();
    auto result = FileSystem::WriteAtomic(file_, text, keepBackup);
    if (!result) {
        Log::Error("Saving the game to {} failed ({}); the previous save is kept and the next save tries again",
                   file_.string(), result.error);
        return false;
    }
    accepted_ = FileSystem::Stamp(file_);
    return true;
}

} // namespace orrivex::core::data::v2
