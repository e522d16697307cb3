// An HTTP client that posts HTML forms without blocking the frame: a request is started, the app loop
// polls every frame, and the answer arrives as a callback on the main thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::engine {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> form; // application/x-www-form-urlencoded fields
    long timeoutSeconds = 30;
    std::string caFile; // extra trusted certificate authority (PEM); empty: the system store
};

// The fields as an application/x-www-form-urlencoded body: letters, digits and "*-._" as they are, a
// space as "+", every other byte as %XX.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

struct HttpResponse {
    bool networkError = false; // no answer from the server at all (resolve, connect, TLS, timeout)
    std::string error;
    long status = 0;
    std::string body;
    bool Ok() const { return !networkError && status >= 200 && status < 300; }
};

class HttpClient {
public:
    static inline HttpClient* Instance = nullptr;
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    virtual void PostForm(const HttpRequest& request, Callback done) = 0;
    // Delivers finished requests' callbacks; called once per frame by the app loop.
    virtual void Poll() = 0;
    virtual int Pending() const = 0;
};

} // namespace orrivex::engine
