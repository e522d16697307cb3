// File helpers with the guarantees the game's saves need: whole-file reads, and writes that never
// leave a half-written file behind (temporary file, fsync, rename, previous copy kept as a backup).
// Reads take regular files only, up to a size cap: a FIFO, a device or a folder in place of a file
// (or a link to one) is unreadable rather than a read that blocks or never ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::engine {

struct WriteResult {
    bool ok = false;
    std::string error; // why it failed, for the log
    explicit operator bool() const { return ok; }
};

// Which file is at a path: a rename or a rewrite in place gives another stamp.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileSystem {
public:
    // What a read takes unless its caller names the cap of its kind of file. Every file the game reads
    // is far below it: the largest, the balancing document and the saved game, are tens of kilobytes.
    static constexpr std::size_t DefaultMaxReadBytes = std::size_t(16) << 20;

    // The whole content of a regular file of at most maxBytes; nothing (and why in `error`) for a file
    // that is missing, unreadable, not a regular file or larger than the cap.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr,
                                               std::size_t maxBytes = DefaultMaxReadBytes);

    // Writes the bytes to a temporary file beside `path`, flushes and fsyncs it and renames it over
    // `path`. With keepBackup the file being replaced is kept as BackupPath(path) first. On failure the
    // existing file is untouched.
    static WriteResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepBackup = false);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    // The stamp of the file at `path` (links followed); nothing when there is none.
    static std::optional<FileStamp> Stamp(const std::filesystem::path& path);

    // Renames a file that could not be read out of the way (".broken-N" beside it) and syncs the folder
    // so that the rename survives a power cut; returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // Creates the folder and its missing parents, syncing each new folder into its parent so that a
    // power cut cannot lose the folder together with the files later written into it.
    static void CreateFolders(const std::filesystem::path& folder, std::error_code& ec);

    // Test hook: when set and returning true for a path, the next write to it fails as a full disk would.
    static void SetWriteFault(std::function<bool(const std::filesystem::path&)> fault);
    // Test hook: called with every folder whose entries are synced to the disk.
    static void SetFolderSyncObserver(std::function<void(const std::filesystem::path&)> observer);
};

} // namespace orrivex::engine
