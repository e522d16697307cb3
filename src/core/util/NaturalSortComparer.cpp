/*
 * Orders names by splitting them into runs of text and digits and comparing the first pair of runs
 * that differs. Compare gets both splits from Split, then leaves the decision to ComparePart or,
 * if one name runs out first, to the number of parts. Compare fills the cache despite being const,
 * so threads must not share one object without locking.
 */
#include "core/util/NaturalSortComparer.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace orrivex::core::util {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives a value only if the entire string is a number that fits an int: "007" gives 7,
// "2147483648" and "12a" give nothing.
std::optional<int> ParseWhole(const std::string& s) {
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

const std::vector<std::string>& NaturalSortComparer::Split(const std::string& s) const {
    if (auto it = cache_.find(s); it != cache_.end()) return it->second;

    std::string compact;
    for (char c : s)
        if (c != ' ') compact.push_back(c);

    std::vector<std::string> parts(1);
    for (size_t i = 0; i < compact.size();) {
        if (!IsDigit(compact[i])) {
            parts.back().push_back(compact[i++]);
            continue;
        }
        size_t j = i;
        while (j < compact.size() && IsDigit(compact[j])) ++j;
        parts.push_back(compact.substr(i, j - i));
        // Opens the next text run even if nothing follows, so digit runs sit at odd indices in
        // every split and Compare pairs like with like.
        parts.emplace_back();
        i = j;
    }
    return cache_.emplace(s, std::move(parts)).first->second;
}

int NaturalSortComparer::ComparePart(const std::string& a, const std::string& b) {
    auto na = ParseWhole(a);
    auto nb = ParseWhole(b);
    if (na && nb) return Sign((*na > *nb) - (*na < *nb));
    // Reached by text runs and by digit runs too large for an int, which compare character by
    // character.
    return Sign(a.compare(b));
}

int NaturalSortComparer::Compare(const std::string& x, const std::string& y) const {
    if (x == y) return 0;
    const auto& xs = Split(x);
    const auto& ys = Split(y);

    int result = 0;
    const size_t common = std::min(xs.size(), ys.size());
    size_t i = 0;
    for (; i < common; ++i) {
        if (xs[i] != ys[i]) {
            result = ComparePart(xs[i], ys[i]);
            break;
        }
    }
    // "a" has one part and "a1" three, so "a" comes after "a1" in ascending order.
    if (i == common) {
        // Everything shared agrees: the one with fewer parts goes last.
        if (xs.size() < ys.size()) result = 1;
        else if (xs.size() > ys.size()) result = -1;
    }
    return inAscendingOrder_ ? result : -result;
}

} // namespace orrivex::core::util
