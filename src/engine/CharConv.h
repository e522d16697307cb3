// Number text without the locale: std::from_chars / std::to_chars for floating-point values where
// the standard library has them, and the C library's correctly rounded strtod / snprintf where it does
// not yet (the browser build's), with from_chars's rules kept: no leading blanks or '+', no hex.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orrivex::engine {

namespace charconv_detail {
template <class T, class Fn>
std::from_chars_result Parse(const char* first, const char* last, T& value, Fn parse) {
    // The longest prefix that from_chars could read: a sign, then digits, point and exponent, or a
    // word (inf, infinity, nan).
    const char* end = first;
    if (end != last && *end == '-') ++end;
    const bool word = end != last && (*end == 'i' || *end == 'I' || *end == 'n' || *end == 'N');
    while (end != last) {
        const char c = *end;
        const bool digitLike = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
                               ((c == '+' || c == '-') && end > first && (end[-1] == 'e' || end[-1] == 'E'));
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!(word ? letter : digitLike)) break;
        ++end;
    }
    const std::string text(first, end);
    if (text.empty() || text == "-") return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const T parsed = parse(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* at = first + (stop - text.c_str());
    // Too large or too small for the type (a tiny value that still has a subnormal is read): reported,
    // and the value left as it was.
    if (errno == ERANGE && (parsed == T(0) || std::isinf(parsed))) return {at, std::errc::result_out_of_range};
    value = parsed;
    return {at, std::errc()};
}
} // namespace charconv_detail

// The C library's versions, for a standard library without floating-point charconv.
inline std::from_chars_result CFromChars(const char* first, const char* last, double& value) {
    return charconv_detail::Parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
inline std::from_chars_result CFromChars(const char* first, const char* last, float& value) {
    return charconv_detail::Parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline std::to_chars_result CToCharsScientific(char* first, char* last, double value, int precision) {
    const int n = std::snprintf(first, size_t(last - first), "%.*e", precision, value);
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    return {first + n, std::errc()};
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
// d.ddd...e±XX with `precision` digits after the point, rounded from the exact binary value.
inline std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
#else
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return CFromChars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return CFromChars(first, last, value);
}
inline std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision) {
    return CToCharsScientific(first, last, value, precision);
}
#endif

} // namespace orrivex::engine
