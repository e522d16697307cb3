// brackenly-save: a saved game a tester can read and change, through the game's own reader, writer,
// rules and migration. Each command writes what it has to say to `out` and its complaints to `err`
// and returns the exit code: 0 done (or nothing to report), 1 the save breaks a rule / differs /
// was refused / cannot be used, 2 bad input (a missing file, a path that names nothing).
#pragma once

#include "core/data/JsonFields.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::tools::save {

// A saved game as the game reads it, with the document it was read from.
struct LoadedSave {
    core::data::v2::PersistentData data;
    core::data::Json raw;             // the file's own JSON
    std::vector<std::string> notes;   // members the game does not read
    std::vector<std::string> changed; // values the reader does not keep as written
};

// Reads FILE through the game's reader (members the file lacks take a fresh save's values). Nothing,
// with `error` saying why, when the file cannot be read or does not load; `missing` tells the two apart.
std::optional<LoadedSave> LoadSave(const std::filesystem::path& file, std::string& error, bool* missing = nullptr);

// Where the file's JSON and the record the reader made of it disagree: members the reader ignores go
// to `notes`, values it fills in or changes to `changed` ("playerData.playerGold is null in the file;
// the game reads 2000").
void CompareWithReader(const core::data::Json& raw, const core::data::Json& read, const std::string& path,
                       std::vector<std::string>& notes, std::vector<std::string>& changed);

// The balancing document: `file` when given, else data.json in the game's assets folder.
std::optional<std::string> LoadDocument(const std::filesystem::path& file, core::data::StaticData& out);

int Show(const core::data::StaticData& document, const std::filesystem::path& file, std::ostream& out,
         std::ostream& err);
int Check(const core::data::StaticData& document, const std::filesystem::path& file, std::ostream& out,
          std::ostream& err);
int Diff(const std::filesystem::path& a, const std::filesystem::path& b, std::ostream& out, std::ostream& err);
int Convert(const core::data::StaticData& document, const std::filesystem::path& oldSave,
            const std::filesystem::path& output, std::ostream& out, std::ostream& err);
int Set(const core::data::StaticData& document, const std::filesystem::path& file, const std::string& path,
        const std::string& value, std::ostream& out, std::ostream& err);

// "gold" -> "playerData.playerGold" and the other short names `set` takes; other paths unchanged.
std::string ExpandPath(const std::string& path);
// A saved moment in local time, "2026-12-25 10:00:00".
std::string LocalTimeText(int64_t fileTimeUtc);
// "Finished" for 16; null for a number that is no tutorial step.
const char* TutorialStepName(int step);
// A saved moment ({"value": count}) is one of the JSON values below.
bool IsMoment(const core::data::Json& value);
// A value as `diff` and `set` print it: saved moments in local time, the rest as compact JSON.
std::string ValueText(const core::data::Json& value);
// 1024003 -> "1.24.3"
std::string VersionText(int number);

} // namespace orrivex::tools::save
