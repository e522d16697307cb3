/*
 * Folds JSON texts into one tree of values and reads typed values back out of it by slash path. A
 * text has to pass the depth count, the parser and the object check before the merge touches the
 * tree, so a refused one leaves the values as they were. The typed getters all look up through Get
 * and answer with the caller's fallback when the key is missing or its value has another type.
 */
#include "engine/Settings.h"

#include "engine/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orrivex::engine {

namespace {

// The deepest nesting of arrays and objects in JSON text (strings skipped), counted without
// recursion, so that the merge and the writer, which recurse, never meet a file that overflows them.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escaped quote does not end the string, so brackets after it are still skipped as
            // text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            // Surplus closing brackets take the count below zero; the parser refuses such text
            // afterwards.
            --depth;
        }
    }
    return deepest;
}

// One line: the parser's messages quote a piece of the text, which may hold line breaks.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

std::optional<std::string> Settings::MergeFile(const std::filesystem::path& file) {
    std::string error;
    auto text = FileSystem::ReadText(file, &error);
    if (!text) return OneLine("cannot read settings file " + file.string() + ": " + error);
    return MergeText(*text, file.string());
}

std::optional<std::string> Settings::MergeText(std::string_view text, const std::string& name) {
    // Has to run before the parse result is merged. {"a":[1]} counts 2; a depth of exactly
    // MaxDepth still passes.
    if (NestingDepth(text) > MaxDepth)
        return OneLine("settings file " + name + " nests deeper than " + std::to_string(MaxDepth) + " levels");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, and also a number too large for a double ("1e400").
        return OneLine("settings file " + name + " is not valid JSON: " + e.what());
    }
    if (!json.is_object()) return OneLine("settings file " + name + " must hold a JSON object");
    Merge(json);
    return std::nullopt;
}

// Follows JSON merge patch: a null in the overrides removes the key, and an array replaces the old
// one whole.
void Settings::Merge(const nlohmann::json& overrides) { values_.merge_patch(overrides); }

const nlohmann::json& Settings::Get(const std::string& path) const {
    // Static, so that the reference returned for a missing value outlives the call.
    static const nlohmann::json null;
    const nlohmann::json* at = &values_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Only objects are stepped into: for "a/b", "a" must hold an object, and array elements
        // cannot be reached by index.
        if (!at->is_object()) return null;
        auto it = at->find(part);
        if (it == at->end()) return null;
        at = &*it;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *at;
}

// A key stored with null counts as absent.
bool Settings::Has(const std::string& key) const { return !Get(key).is_null(); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto& v = Get(key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto& v = Get(key);
    // Tested first because is_number_integer also accepts unsigned values, and one above the
    // int64_t range would turn negative there and could pass the range check.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        return n <= uint64_t(std::numeric_limits<int>::max()) ? int(n) : fallback;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? int(n) : fallback;
    }
    if (v.is_number_float()) {
        // Cut towards zero before the range check: -3.9 gives -3, and 2147483647.5 still fits.
        const double d = std::trunc(v.get<double>());
        return d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max()) ? int(d)
                                                                                                            : fallback;
    }
    return fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
    auto& v = Get(key);
    // Whole numbers are accepted too and converted.
    return v.is_number() ? v.get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto& v = Get(key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

} // namespace orrivex::engine
