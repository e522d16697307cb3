#include "web/FetchHttpClient.h"

#include "engine/Log.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace orrivex::web {
using engine::HttpRequest;
using engine::HttpResponse;

struct FetchHttpClient::Transfer {
    FetchHttpClient* owner = nullptr;
    std::string url;
    std::string body; // kept until the request is done, though the browser copies it at the start
    Callback done;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    HttpResponse response;
};

namespace {

constexpr size_t MaxResponseBytes = size_t(1) << 20; // a longer answer is cut off here, as on the desktop

void Record(emscripten_fetch_t* fetch, bool success) {
    auto* transfer = static_cast<FetchHttpClient::Transfer*>(fetch->userData);
    if (!transfer || transfer->finished) return; // abandoned by a client that went away
    transfer->finished = true;
    HttpResponse& r = transfer->response;
    r.status = long(fetch->status);
    if (fetch->data && fetch->numBytes > 0)
        r.body.assign(fetch->data, size_t(std::min<uint64_t>(fetch->numBytes, MaxResponseBytes)));
    if (r.status == 0) {
        // The browser tells a page nothing more: no connection, a certificate it does not trust, a
        // timeout, or an answer that did not allow this page's origin.
        r.networkError = true;
        r.body.clear();
        r.error =
            "no answer from " + transfer->url +
            " (unreachable, untrusted certificate, timed out, or the collector does not allow this page's origin)";
    } else if (!success) {
        r.error = "HTTP " + std::to_string(r.status);
        if (fetch->statusText[0]) r.error += std::string(" ") + fetch->statusText;
    }
}

void OnSuccess(emscripten_fetch_t* fetch) { Record(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Record(fetch, false); }

} // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    // Unfinished requests are abandoned without their callbacks: whoever waited is going away too.
    for (auto& transfer : transfers_) {
        if (!transfer->fetch) continue;
        transfer->fetch->userData = nullptr;
        emscripten_fetch_close(transfer->fetch);
    }
}

std::string FetchHttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    return engine::EncodeForm(fields);
}

void FetchHttpClient::PostForm(const HttpRequest& request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->url = request.url;
    transfer->done = std::move(done);
    transfer->body = EncodeForm(request.form);
    if (!request.caFile.empty() && !warnedCaFile_) {
        warnedCaFile_ = true;
        engine::Log::Warning("The browser trusts its own certificate authorities; the CA file {} is not used",
                             request.caFile);
    }
    // Only HTTPS is spoken, as on the desktop; anything else fails at the next Poll.
    if (!request.url.starts_with("https://")) {
        transfer->finished = true;
        transfer->response.networkError = true;
        transfer->response.error = "only https:// addresses are used: " + request.url;
        transfers_.push_back(std::move(transfer));
        return;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = transfer->body.data();
    attr.requestDataSize = transfer->body.size();
    attr.timeoutMSecs = (unsigned long)(std::max(1L, request.timeoutSeconds) * 1000L);
    attr.userData = transfer.get();
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    transfer->fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!transfer->fetch) {
        transfer->finished = true;
        transfer->response.networkError = true;
        transfer->response.error = "the browser refused to start the request";
    }
    transfers_.push_back(std::move(transfer));
}

void FetchHttpClient::Poll() {
    if (transfers_.empty()) return;
    std::vector<std::unique_ptr<Transfer>> finished;
    for (size_t i = 0; i < transfers_.size();) {
        if (!transfers_[i]->finished) {
            ++i;
            continue;
        }
        finished.push_back(std::move(transfers_[i]));
        transfers_.erase(transfers_.begin() + long(i));
    }
    for (auto& transfer : finished) {
        if (transfer->fetch) {
            transfer->fetch->userData = nullptr;
            emscripten_fetch_close(transfer->fetch);
            transfer->fetch = nullptr;
        }
    }
    // Callbacks run last, so that one may start the next request.
    for (auto& transfer : finished)
        if (transfer->done) transfer->done(transfer->response);
}

} // namespace orrivex::web
