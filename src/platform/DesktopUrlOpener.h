// The desktop's open-URL. Every address is written to "opened_urls.json" in the data folder and to the
// log. Only when "openUrl/launchBrowser" is true does it go further, and then only for a plain http or
// https address: that is handed to xdg-open as its single argument, without a shell, so nothing in the
// address can become a command. Other schemes (the store's "market://" page) are only recorded.
#pragma once

#include "platform/DesktopContext.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"
#include "platform/UrlOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace orrivex::platform {

class DesktopUrlOpener : public UrlOpener {
public:
    // Runs a program by its argument list, detached; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopUrlOpener(const DesktopContext& context, Launcher launcher = SpawnDetached);

    bool OpenUrl(const std::string& url) override;

    // An absolute http or https address with a host and no blanks or control characters.
    static bool IsBrowserAddress(const std::string& url);
    // fork + execvp of argv[0] with argv, in a grandchild so that no zombie is left behind.
    static bool SpawnDetached(const std::vector<std::string>& argv);

    const RecordFile& File() const { return file_; }

private:
    ServiceSettings settings_;
    RecordFile file_;
    Launcher launcher_;
    Record opened_ = Record::array();
};

} // namespace orrivex::platform
