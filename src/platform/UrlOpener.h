// The platform's open-URL operation: hand an address to the system (the store page, a web page).
#pragma once

#include <string>

namespace orrivex::platform {

class UrlOpener {
public:
    static inline UrlOpener* Instance = nullptr;

    virtual ~UrlOpener() = default;
    // Whether the address was handed on to something that opens it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

} // namespace orrivex::platform
