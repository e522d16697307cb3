// The one-time move of an earlier release's save into the current saved game. That release wrote
// "/gameData.json" as a binary object stream of its own record tree; when the JSON save does not
// exist yet, the data controller hands the old file to FromFile, which reads the old tree by member
// names and maps it onto a copy of a fresh save. The file is untrusted: whatever cannot be read gives
// one message and no save, the caller starts a new game, and the old file is never changed or moved.
#pragma once

#include "core/data/PersistentData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::core::data::legacy {

class OldSaveMigration {
public:
    // An old save holds a few kilobytes; a file far larger is not one, and is not read into memory.
    static constexpr std::size_t MaxFileBytes = std::size_t(16) << 20;

    struct Outcome {
        std::optional<v2::PersistentData> data; // nothing when the save cannot be used
        std::string error;                      // why, naming the document and the place
        std::vector<std::string> warnings;      // values that were left at the fresh save's
    };

    // Converts the bytes of an old save. `fresh` is the new save it starts from; `documentName`
    // opens every message.
    static Outcome Migrate(std::string_view bytes, const v2::PersistentData& fresh, const std::string& documentName);

    // The data controller's migrateOldSave hook: reads the file, logs the warnings and, when the
    // save cannot be used, the reason (the controller then says that it starts a new game).
    static std::optional<v2::PersistentData> FromFile(const std::filesystem::path& oldSave,
                                                      const v2::PersistentData& fresh);
};

} // namespace orrivex::core::data::legacy
