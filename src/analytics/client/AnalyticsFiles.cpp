#include "analytics/client/AnalyticsFiles.h"

#include "engine/AppInfo.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/nrbf/StringList.h"
#include "engine/nrbf/StringObjectDictionary.h"

#include <optional>

namespace orrivex::analytics {

using orrivex::engine::FileSystem;
using orrivex::engine::Log;
namespace nrbf = orrivex::engine::nrbf;

namespace {

// Reads the file's bytes, reporting under `operation` what kept it from being read.
std::optional<std::string> ReadFile(const char* fileName, const std::string& operation, const Settings& settings) {
    auto path = AnalyticsFiles::PathOf(fileName);
    if (path.empty()) {
        Log::Error(operation + ": the app has no data folder");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (settings.Allows(LogLevel::DEBUG)) Log::Info(operation + ": Could not find file \"" + path.string() + "\"");
        return std::nullopt;
    }
    std::string error;
    auto bytes = FileSystem::ReadText(path, &error);
    if (!bytes) {
        // The next save would replace a file that exists but cannot be read (its permissions, say):
        // it is moved aside first. (A folder where even that fails takes no new file either.)
        auto moved = FileSystem::MoveAside(path);
        Log::Error(operation + ": " + error +
                   (moved ? " (moved to " + moved->string() + ")" : std::string(" (left in place)")));
    }
    return bytes;
}

void ReportDamaged(const char* fileName, const std::string& operation, const std::string& error) {
    auto moved = FileSystem::MoveAside(AnalyticsFiles::PathOf(fileName));
    Log::Error(operation + ": " + error + (moved ? " (moved to " + moved->string() + ")" : std::string()));
}

bool WriteFile(const char* fileName, const std::string& operation, const std::string& bytes) {
    auto path = AnalyticsFiles::PathOf(fileName);
    if (path.empty()) {
        Log::Error(operation + ": the app has no data folder");
        return false;
    }
    auto result = FileSystem::WriteAtomic(path, bytes);
    if (!result) Log::Error(operation + ": " + result.error);
    return result.ok;
}

// Takes the stored value's text rather than copying it. By reference: GCC 12 warns of a variant
// moved into a by-value parameter as possibly uninitialised in optimised unity builds.
Value FromStored(nrbf::BoxedValue& stored) {
    return std::visit(
        [](auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, nrbf::EnumValue>) {
                std::string name = std::to_string(v.value);
                return EnumValue{std::move(name), v};
            } else {
                return Value(std::move(v));
            }
        },
        stored);
}

// Null has no boxed form; leaving it out changes nothing an event would show.
std::optional<nrbf::BoxedValue> ToStored(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<nrbf::BoxedValue> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return std::nullopt;
            else if constexpr (std::is_same_v<T, EnumValue>) return nrbf::BoxedValue(v.stored);
            else return nrbf::BoxedValue(v);
        },
        value);
}

} // namespace

std::filesystem::path AnalyticsFiles::PathOf(const char* fileName) {
    auto* app = orrivex::engine::AppInfo::Instance;
    if (!app || app->dataFolder.empty()) return {};
    return std::filesystem::path(app->DataPath() + "/" + fileName);
}

void AnalyticsFiles::LoadUserProperties(Parameters& properties, const Settings& settings) {
    static const std::string operation = "LoadUserProperties";
    auto bytes = ReadFile(USER_PROPERTIES_FILE, operation, settings);
    if (!bytes) return;
    std::vector<std::string> leftOut;
    auto entries = nrbf::ReadStringObjectDictionary(*bytes, &leftOut);
    if (!entries) {
        ReportDamaged(USER_PROPERTIES_FILE, operation, entries.Error());
        return;
    }
    // A null value is what SetUserID(null) leaves; no event could carry it or a value of another
    // kind, so the entry is dropped and the rest of the file is kept.
    for (const std::string& why : leftOut) Log::Warning(operation + ": " + why + "; the property is left out");
    Parameters loaded;
    for (auto& [key, stored] : *entries) loaded.Set(key, FromStored(stored));
    properties = std::move(loaded);
}

bool AnalyticsFiles::SaveUserProperties(const Parameters& properties) {
    nrbf::StringObjectEntries entries;
    for (const auto& [key, value] : properties)
        if (auto stored = ToStored(value)) entries.emplace_back(key, std::move(*stored));
    return WriteFile(USER_PROPERTIES_FILE, "SaveUserProperties", nrbf::WriteStringObjectDictionary(entries));
}

void AnalyticsFiles::LoadEventLog(std::vector<std::string>& eventLog, const Settings& settings) {
    static const std::string operation = "LoadEventLog";
    auto bytes = ReadFile(EVENT_LOG_FILE, operation, settings);
    if (!bytes) return;
    auto items = nrbf::ReadStringList(*bytes);
    if (!items) {
        ReportDamaged(EVENT_LOG_FILE, operation, items.Error());
        return;
    }
    eventLog = std::move(*items);
}

bool AnalyticsFiles::SaveEventLog(const std::vector<std::string>& eventLog) {
    return WriteFile(EVENT_LOG_FILE, "SaveEventLog", nrbf::WriteStringList(eventLog));
}

} // namespace orrivex::analytics
