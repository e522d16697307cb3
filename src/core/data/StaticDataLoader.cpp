/*
 * Turns the balancing document from a file into checked data, stopping at the first failure and
 * returning its message. LoadFile reads the text within the size limit and hands it to LoadText,
 * which parses it, converts it to records and then has the validator check the values.
 */
#include "core/data/StaticDataLoader.h"

#include "core/data/RecordJson.h"
#include "core/data/StaticDataValidator.h"
#include "engine/FileSystem.h"

namespace orrivex::core::data {

std::optional<std::string> StaticDataLoader::LoadFile(const std::filesystem::path& file, StaticData& out) {
    const std::string name = file.filename().string();
    std::string why;
    auto text = engine::FileSystem::ReadText(file, &why, MaxFileBytes);
    if (!text) return name + ": cannot be read from " + file.string() + " (" + why + ")";
    return LoadText(*text, name, out);
}

std::optional<std::string> StaticDataLoader::LoadText(std::string_view text, const std::string& documentName,
                                                      StaticData& out) {
    JsonReadContext context(documentName);
    Json json;
    if (!ParseJson(text, json, context)) return context.Error();
    if (!json.is_object()) return documentName + ": the document must be a JSON object";
    // Filled and checked as a local first, so a failure at a later stage leaves the caller's data
    // as it was.
    StaticData data;
    ReadJson(json, data, context);
    if (context.Failed()) return context.Error();
    if (auto broken = StaticDataValidator::FirstBrokenRule(data)) return documentName + ": " + *broken;
    out = std::move(data);
    return std::nullopt;
}

} // namespace orrivex::core::data
