// The saved game on disk. A save never destroys the last good one: the text goes to a temporary file
// that is synced and renamed over the old file, whose previous content is kept as "<file>.bak". At
// load, a main file that cannot be read or parsed is moved aside (never deleted) and the backup is
// used instead. A failed write leaves the old file in place and is logged; the next save tries again.
#pragma once

#include "core/data/PersistentData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::data::v2 {

class PersistentDataFile {
public:
    explicit PersistentDataFile(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupFile() const;
    // The main file or its backup is there.
    bool Exists() const;

    // The saved game from the main file, else from the backup; members absent from the file keep the
    // values of `defaults`. Nothing when neither can be used (broken copies are moved aside and logged).
    std::optional<PersistentData> Load(const PersistentData& defaults) const;
    // Writes the whole saved game; false (and logged) when the disk refused it.
    bool Write(const PersistentData& data) const;

    // The text form as it is written to disk.
    static std::string ToText(const PersistentData& data);
    // Parses a saved game; on failure `error` says where the text went wrong.
    static std::optional<PersistentData> FromText(std::string_view text, const std::string& documentName,
                                                  const PersistentData& defaults, std::string& error);

private:
    std::optional<PersistentData> ReadCopy(const std::filesystem::path& copy, const PersistentData& defaults,
                                           std::string& error) const;

    std::filesystem::path file_;
};

} // namespace orrivex::data::v2
