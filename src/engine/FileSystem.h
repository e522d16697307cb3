// File helpers with the guarantees the game's saves need: whole-file reads, and writes that never
// leave a half-written file behind (temporary file, fsync, rename, previous copy kept as a backup).
#pragma once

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

class FileSystem {
public:
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr);

    // Writes the bytes to a temporary file beside `path`, flushes and fsyncs it and renames it over
    // `path`. With keepBackup the file being replaced is kept as BackupPath(path) first. On failure the
    // existing file is untouched.
    static WriteResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepBackup = false);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    // Renames a file that could not be read out of the way (".broken-N" beside it); returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // Test hook: when set and returning true for a path, the next write to it fails as a full disk would.
    static void SetWriteFault(std::function<bool(const std::filesystem::path&)> fault);
};

} // namespace orrivex::engine
