// Object ids handed out the way the platform's serialiser numbers them, so that the analytics files
// come out byte for byte as it writes them. One counter serves objects, libraries and the structs
// written inline (which take it negated); every lookup of an object moves it on, except a lookup of
// the object looked up just before. Texts are separate objects, except that the platform has a
// single empty string, which later empty texts refer back to.
#pragma once

#include <cstdint>

namespace orrivex::engine::nrbf {

class ObjectNumbering {
public:
    int32_t NewObject() {
        previousIsEmptyString_ = false;
        return next_++;
    }

    int32_t Struct() { return -(next_++); }

    // The id of the empty string; `first` tells whether its record still has to be written.
    int32_t EmptyString(bool& first) {
        first = emptyString_ == 0;
        if (first) emptyString_ = next_++;
        else if (!previousIsEmptyString_) ++next_;
        previousIsEmptyString_ = true;
        return emptyString_;
    }

private:
    int32_t next_ = 1;
    int32_t emptyString_ = 0;
    bool previousIsEmptyString_ = false;
};

} // namespace orrivex::engine::nrbf
