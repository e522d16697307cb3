// The saved game on disk. A save never destroys the last good one: the text goes to a temporary file
// that is synced and renamed over the old file, whose previous content is kept as "<file>.bak". At
// load, a main file that cannot be read or parsed, or that does not hold a saved game (an empty
// object, records that are all null, another program's file), is moved aside (never deleted) and
// the backup is used instead. Only a main file that is a saved game (one this object loaded or
// wrote, or one that reads as a saved game) is ever kept as the backup, so a good backup is never
// replaced by a broken file. A failed write, or a saved game holding a number that is not finite,
// leaves the old file in place and is logged; the next save tries again.
//
// The game may hand its saves to one writer thread (WriteInBackground): the records are copied (and
// checked) at the save point, and the writer makes their text and puts the saves on disk one after
// the other, in the order they were made, so the frame never waits on the disk. Reading, and the
// object's end, wait for the saves handed over.
#pragma once

#include "core/data/PersistentData.h"
#include "engine/FileSystem.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace orrivex::core::data::v2 {

class PersistentDataFile {
public:
    // A saved game is tens of kilobytes (its lists are bounded by the slots, the ballista types and
    // the achievements); a copy larger than this is not a saved game and counts as unreadable.
    static constexpr std::size_t MaxFileBytes = std::size_t(8) << 20;

    explicit PersistentDataFile(std::filesystem::path file);
    ~PersistentDataFile();
    PersistentDataFile(const PersistentDataFile&) = delete;
    PersistentDataFile& operator=(const PersistentDataFile&) = delete;

    // From now on Write copies the records and hands them to the writer thread (true: the saves go on
    // in order, each as durable and atomic as a direct write; a save the disk refuses is logged there and
    // the next one tries again). False: writes happen in Write again, after the handed saves.
    void WriteInBackground(bool on);
    // Waits until every save handed to the writer is on disk (or refused).
    void Flush() const;

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupFile() const;
    // The main file or its backup is there.
    bool Exists() const;

    // The records every saved game holds; a JSON object without them is not a saved game.
    static constexpr const char* RequiredRecords[] = {"enemyData", "inventoryData", "persistentPlayerData",
                                                      "playerData"};

    enum class Source { Nothing, Main, Backup };

    // The saved game from the main file, else from the backup; members absent from the file keep the
    // values of `defaults`. Nothing when neither can be used (broken copies are moved aside and logged).
    // `source` tells which copy it came from.
    std::optional<PersistentData> Load(const PersistentData& defaults, Source* source = nullptr) const;
    // Writes the whole saved game; false (and logged) when the disk refused it or a number in it is
    // not finite (JSON has no such number: it would come back as the default). In the background,
    // true once the save is handed to the writer.
    bool Write(const PersistentData& data) const;

    // The text form as it is written to disk.
    static std::string ToText(const PersistentData& data);
    // Parses a saved game; on failure `error` says where the text went wrong.
    static std::optional<PersistentData> FromText(std::string_view text, const std::string& documentName,
                                                  const PersistentData& defaults, std::string& error);

private:
    std::optional<PersistentData> ReadCopy(const std::filesystem::path& copy, const PersistentData& defaults,
                                           std::string& error) const;
    // Whether the main file may become the backup: it is the one last loaded or written here, or it
    // reads as a saved game. A main file that is neither is moved aside first.
    bool MainFileMayBecomeBackup() const;

    // The write itself: keeps the backup, replaces the main file, logs a refusal.
    bool WriteText(const std::string& text) const;
    void Writer();

    std::filesystem::path file_;
    // The main file as this object last accepted it (loaded or wrote); while the writer runs, only
    // it touches this (everything else waits for it first).
    mutable std::optional<engine::FileStamp> accepted_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    // Saves handed over, oldest first: a copy of the game's records (or their JSON tree), which the
    // writer turns into text (the longest part of making a save) off the game's thread.
    struct PendingSave;
    mutable std::deque<std::unique_ptr<PendingSave>> pending_;
    mutable bool writing_ = false; // the writer holds one it took from pending_
    bool stop_ = false;
    std::thread writer_;
};

} // namespace orrivex::core::data::v2
