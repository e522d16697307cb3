// The page's HTTP client: the browser's own fetch (emscripten's fetch API, an XMLHttpRequest
// underneath). PostForm only starts the request; its answer arrives between frames and is handed to
// its callback in the next Poll, on the main thread, as on the desktop. The browser verifies the
// collector's certificate against its own store (an extra CA file of the settings does not apply),
// and the collector must allow the page's origin (CORS): an answer the browser keeps from the page
// looks like no answer at all, so the events wait for the next upload.
#pragma once

#include "engine/HttpClient.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::web {

class FetchHttpClient : public engine::HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void PostForm(const engine::HttpRequest& request, Callback done) override;
    void Poll() override;
    int Pending() const override { return int(transfers_.size()); }

    // name=value pairs joined by '&', each percent-encoded as HTML forms encode them (the desktop
    // client's rules): letters, digits and "*-._" as they are, a space as '+', every other byte %XX.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

    struct Transfer; // one request in flight; public for the fetch callbacks

private:
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool warnedCaFile_ = false;
};

} // namespace orrivex::web
