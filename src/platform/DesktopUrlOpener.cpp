/*
 * Records each address it is asked to open and, when the settings allow it and the address passes
 * a form check, hands it to a launcher. OpenUrl launches first and records afterwards, so the
 * stored action tells how the request ended. The default launcher, SpawnDetached, forks twice and
 * learns through a pipe whether the program started. The list of addresses is loaded at
 * construction, kept in memory and handed to the file after each request.
 */
#include "platform/DesktopUrlOpener.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orrivex::platform {
using engine::Log;

namespace {

constexpr size_t OpenedUrlsKept = 100;
constexpr size_t LongestAddress = 4096;

// Folds only the text's A to Z, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(const DesktopContext& context, Launcher launcher)
    : settings_(context.settings, "openUrl"), file_(context.dataFolder, "opened_urls.json"),
      launcher_(std::move(launcher)) {
    // When "opened" is missing or not an array, opened_ stays the empty array it was initialised
    // with.
    file_.Load([this](const Record& stored) {
        if (auto it = stored.find("opened"); it != stored.end() && it->is_array()) opened_ = *it;
    });
}

bool DesktopUrlOpener::IsBrowserAddress(const std::string& url) {
    if (url.size() > LongestAddress) return false;
    size_t hostAt;
    if (StartsWithNoCase(url, "https://")) hostAt = 8;
    else if (StartsWithNoCase(url, "http://")) hostAt = 7;
    else return false;
    if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
    // Unsigned, so that bytes from 0x80 up cannot turn negative and pass for control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool DesktopUrlOpener::OpenUrl(const std::string& url) {
    Log::Info("Open URL: {}", url);
    bool launch = settings_.Flag("launchBrowser", false);
    bool browser = IsBrowserAddress(url);
    const char* action = "recorded";
    bool handedOn = false;
    if (launch && browser) {
        // An empty launcher_ counts as a failed launch.
        handedOn = launcher_ && launcher_({"xdg-open", url});
        action = handedOn ? "launched" : "launchFailed";
        if (!handedOn) Log::Warning("Could not hand {} to the desktop's browser", url);
    } else if (launch) {
        Log::Info("Only http and https addresses are opened on the desktop; {} is only recorded", url);
    }
    RecordFile::Append(opened_, Record{{"time", RecordFile::Timestamp()}, {"url", url}, {"action", action}},
                       OpenedUrlsKept);
    file_.SaveSoon(Record{{"opened", opened_}});
    return handedOn;
}

bool DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Pointers borrowed from argv, ended by the null that execvp needs; built before the fork so
    // the children need not allocate.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        // The middle process exits at once, so the parent reaps it without waiting for the
        // launched program.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
                // If a standard stream was closed, open may itself return 0 to 2, and closing that
                // would undo the redirection.
                if (devNull > STDERR_FILENO) ::close(devNull);
            }
            ::execvp(args[0], args.data());
            int error = errno;
            [[maybe_unused]] auto written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int execError = 0;
    ssize_t got;
    // Waits for the exec: 0 bytes mean end of file, an int is the errno of a failed one. The
    // parent's own write end must be closed by now, or end of file would never come.
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    // A failed second fork also leaves the pipe empty, so the exit status is tested before an
    // empty pipe counts as success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    if (got > 0) {
        Log::Warning("Cannot run {}: {}", argv[0], std::strerror(execError));
        return false;
    }
    return true;
}

} // namespace orrivex::platform
