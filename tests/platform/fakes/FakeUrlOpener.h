// An open-URL for tests: keeps every address it was asked to open.
#pragma once

#include "platform/UrlOpener.h"

#include <vector>

namespace orrivex::platform::test {

class FakeUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool answer = true;

    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
};

} // namespace orrivex::platform::test
