// The desktop's HTTP client on libcurl's multi interface. PostForm only starts a transfer; Poll,
// called once per frame, moves every transfer on as far as it can without waiting and hands finished
// ones to their callbacks on the calling (main) thread. Only HTTPS is spoken, peers are always
// verified against the system's certificate authorities plus an optional extra CA file (per request,
// or a default for the whole client, e.g. a test collector's self-signed certificate), and redirects
// are not followed.
#pragma once

#include "engine/HttpClient.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::desktop {

using engine::EncodeForm;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        std::string extraCaFile; // used when a request names none
        long connectTimeoutSeconds = 10;
        size_t maxResponseBytes = size_t(1) << 20; // a longer answer is cut off here
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void PostForm(const HttpRequest& request, Callback done) override;
    void Poll() override;
    int Pending() const override { return int(transfers_.size()); }

    // name=value pairs joined by '&', each percent-encoded as HTML forms encode them: letters, digits
    // and "*-._" as they are, a space as '+', every other byte as %XX.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

    struct Transfer; // one request in flight; public for curl's plain-function callbacks

private:
    void Finish(Transfer& transfer, int curlCode, HttpResponse& response);

    Options options_;
    void* multi_ = nullptr; // CURLM*, kept out of the header so that includers need no curl
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace orrivex::desktop
