// An order for names with embedded numbers, so "lightmap2" sorts before "lightmap10". Blanks are
// ignored; digit runs compare by value where both sides are whole numbers that fit an int. The split
// form of every string seen is cached until Dispose. Usable with std::sort through std::ref, so the
// cache is shared rather than copied.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace orrivex::core::util {

class NaturalSortComparer {
public:
    explicit NaturalSortComparer(bool inAscendingOrder = true) : inAscendingOrder_(inAscendingOrder) {}

    // -1, 0 or 1.
    int Compare(const std::string& x, const std::string& y) const;
    bool operator()(const std::string& x, const std::string& y) const { return Compare(x, y) < 0; }

    void Dispose() { cache_.clear(); }

private:
    // Alternating non-digit and digit runs, always opening and closing with a non-digit run (which may
    // be empty): "a12" gives "a", "12", "".
    const std::vector<std::string>& Split(const std::string& s) const;
    static int ComparePart(const std::string& a, const std::string& b);

    bool inAscendingOrder_;
    // Node-based, so references handed out by Split survive later insertions.
    mutable std::unordered_map<std::string, std::vector<std::string>> cache_;
};

} // namespace orrivex::core::util
