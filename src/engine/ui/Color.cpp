/*
 * Turns colour text into an RGBA value. Text starting with '#' is read as hex digits; other text
 * is looked up, in lower case, in a fixed table of names. Failing input comes out as an empty
 * optional, never as a default colour.
 */
#include "engine/ui/Color.h"

#include <array>
#include <cctype>
#include <string>

namespace orrivex::engine::ui {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color color;
};

constexpr std::array<Named, 14> NamedColors{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

} // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        // The cast keeps a char with a negative value out of std::tolower, where it would be
        // undefined behaviour.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : NamedColors)
            if (n.name == lower) return n.color;
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checking the digits first lets the lambdas below use HexDigit without testing for -1.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return float(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // One digit stands for itself doubled: "8" gives 8 * 17 = 136, the same as "88".
    auto single = [&](size_t i) { return float(HexDigit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
    case 3: return Color{single(0), single(1), single(2), 1.0f};
    case 4: return Color{single(0), single(1), single(2), single(3)};
    case 6: return Color{pair(0), pair(2), pair(4), 1.0f};
    case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
    default: return std::nullopt;
    }
}

} // namespace orrivex::engine::ui
