#include "core/data/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace orrivex::core::data {

JsonReadContext::JsonReadContext(std::string documentName) : document_(std::move(documentName)) {}

void JsonReadContext::EnterMember(std::string_view name) { path_.emplace_back(name); }

void JsonReadContext::EnterIndex(std::size_t index) { path_.push_back(fmt::format("[{}]", index)); }

void JsonReadContext::Leave() {
    if (!path_.empty()) path_.pop_back();
}

std::string JsonReadContext::Path() const {
    std::string path;
    for (const auto& segment : path_) {
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
    }
    return path;
}

void JsonReadContext::Fail(std::string_view requirement) {
    if (Failed()) return;
    std::string path = Path();
    error_ = fmt::format("{}: {} must be {}", document_, path.empty() ? "the document" : path, requirement);
}

void JsonReadContext::FailDocument(std::string_view text) {
    if (Failed()) return;
    error_ = fmt::format("{}: {}", document_, text);
}

bool ParseJson(std::string_view text, Json& out, JsonReadContext& context) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string what = e.what();
        auto start = what.find("] ");
        context.FailDocument("is not valid JSON (" + (start == std::string::npos ? what : what.substr(start + 2)) +
                             ")");
    } catch (const std::exception& e) {
        context.FailDocument(std::string("is not valid JSON (") + e.what() + ")");
    }
    return false;
}

double FloatForJson(float value) {
    std::string text = fmt::format("{}", value);
    return std::strtod(text.c_str(), nullptr);
}

namespace {

bool FindNonFinite(const Json& json, std::string& path) {
    if (json.is_number_float()) return !std::isfinite(json.get<double>());
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (!FindNonFinite(value, path)) continue;
            path = path.empty() || path.front() == '[' ? key + path : key + "." + path;
            return true;
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!FindNonFinite(json[i], path)) continue;
            path = fmt::format("[{}]", i) + (path.empty() || path.front() == '[' ? path : "." + path);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> FindNonFiniteNumber(const Json& json) {
    std::string path;
    if (!FindNonFinite(json, path)) return std::nullopt;
    return path.empty() ? std::string("the document") : path;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

namespace json_detail {

bool ReadInt64(const Json& json, int64_t& out, JsonReadContext& context) {
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        out = json.get<int64_t>();
        return true;
    }
    if (json.is_number_unsigned()) {
        uint64_t value = json.get<uint64_t>();
        if (value <= uint64_t(std::numeric_limits<int64_t>::max())) {
            out = int64_t(value);
            return true;
        }
        context.Fail("a 64-bit signed integer");
        return false;
    }
    context.Fail("an integer");
    return false;
}

bool ReadNumber(const Json& json, double& out, JsonReadContext& context) {
    if (!json.is_number()) {
        context.Fail("a number");
        return false;
    }
    out = json.get<double>();
    return true;
}

} // namespace json_detail
} // namespace orrivex::core::data
