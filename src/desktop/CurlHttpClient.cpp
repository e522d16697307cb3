/*
 * Each request lives in a Transfer that curl fills through the two plain callbacks while its easy
 * handle is attached to the shared multi handle. PostForm sets up the handle, attaches it and
 * starts it; Poll drives the running transfers, collects the finished ones and turns each result
 * into an HttpResponse. Callbacks run only from Poll, once their transfers have left transfers_.
 * Transfers are held by unique_ptr because curl keeps raw pointers to them, which must stay valid
 * when the vector grows or shrinks.
 */
#include "desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace orrivex::desktop {

using engine::EncodeForm;
using engine::HttpRequest;
using engine::HttpResponse;

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body; // must outlive the transfer: curl reads it in place
    std::string response;
    std::string statusLine; // the last one seen, e.g. "HTTP/1.1 500 Internal Server Error"
    size_t maxResponseBytes = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Callback done;

    // The easy handle goes first because it still refers to the header list; the body and error
    // buffer are members, so they outlive both calls.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Runs once per process, however many clients are constructed.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Stores what still fits under maxResponseBytes and drops the rest: with 1000 bytes allowed and
// 900 stored, a 300-byte chunk adds 100. It still reports the whole chunk as taken, because curl
// treats a smaller count as a write error and would fail the transfer. The inner min keeps the
// unsigned subtraction from wrapping.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    size_t bytes = size * count;
    size_t room = transfer->maxResponseBytes - std::min(transfer->maxResponseBytes, transfer->response.size());
    transfer->response.append(data, std::min(bytes, room));
    return bytes;
}

// curl hands over one header line per call, without a terminating zero, hence the explicit length.
// A later status line replaces an earlier one, so after an interim 1xx answer the final status
// remains.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        transfer->statusLine = std::string(line);
    }
    return size * count;
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) {
    GlobalInit();
    multi_ = curl_multi_init();
}

// Easy handles are detached and freed before the multi handle is cleaned up, the order libcurl
// asks for.
CurlHttpClient::~CurlHttpClient() {
    // Unfinished transfers are abandoned without their callbacks: whoever waited is going away too.
    for (auto& transfer : transfers_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::string CurlHttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    return engine::EncodeForm(fields);
}

void CurlHttpClient::PostForm(const HttpRequest& request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->body = EncodeForm(request.form);
    transfer->maxResponseBytes = options_.maxResponseBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        // Reported at the next Poll like any other failure, so callers never see a callback inside PostForm.
        transfers_.push_back(std::move(transfer));
        return;
    }

    const std::string& caFile = request.caFile.empty() ? options_.extraCaFile : request.caFile;
    // At least one second, because curl reads a timeout of 0 as no limit.
    long timeout = std::max(1L, request.timeoutSeconds);

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect therefore arrives as an ordinary 3xx answer, which Finish reports with an error
    // text.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The extra file takes the place of the bundle; the system's certificate folder stays trusted.
    if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeout);
    // Connecting never gets longer than the whole request: with the default 10 seconds, a request
    // timeout of 5 gives 5 and one of 30 gives 10.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::min(timeout, std::max(1L, options_.connectTimeoutSeconds)));
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl does not copy this data, so it points into the Transfer's own body, which must not
    // change while the request runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer->body.size()));
    // No "Expect: 100-continue" round trip for larger bodies: the form goes out at once.
    transfer->headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    curl_multi_add_handle(Multi(multi_), easy);
    transfers_.push_back(std::move(transfer));
    int running = 0;
    // Starts the request now instead of at the next Poll. Even if it ends here, its result waits
    // in the multi handle until Poll reads it.
    curl_multi_perform(Multi(multi_), &running);
}

// Separates two kinds of failure. If curl itself failed, networkError is set and no status or body
// is filled in. If the server answered, status and body are passed on, and a status outside 200 to
// 299 also sets the error text: the status line, or "HTTP 404" when none was seen.
void CurlHttpClient::Finish(Transfer& transfer, int curlCode, HttpResponse& response) {
    auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK) {
        response.networkError = true;
        response.error = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : curl_easy_strerror(code);
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    response.body = std::move(transfer.response);
    if (status < 200 || status >= 300)
        response.error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
}

void CurlHttpClient::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);

    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> finished;
    // Moves a transfer out of transfers_ to the caller, or returns null when it is not in the
    // list.
    auto take = [&](Transfer* which) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t.get() == which; });
        if (it == transfers_.end()) return std::unique_ptr<Transfer>();
        auto owned = std::move(*it);
        transfers_.erase(it);
        return owned;
    };

    // A transfer whose handle could not even be made fails here.
    for (size_t i = 0; i < transfers_.size();) {
        if (transfers_[i]->easy) {
            ++i;
            continue;
        }
        HttpResponse response;
        response.networkError = true;
        response.error = "could not create a transfer";
        // take erases element i and the next one moves into its place, so i is not advanced here.
        finished.emplace_back(take(transfers_[i].get()), std::move(response));
    }

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Read before the handle is removed, since the message is no longer valid after that.
        CURLcode code = message->data.result;
        curl_multi_remove_handle(Multi(multi_), message->easy_handle);
        auto owned = take(transfer);
        if (!owned) continue;
        HttpResponse response;
        Finish(*owned, code, response);
        finished.emplace_back(std::move(owned), std::move(response));
    }

    // Callbacks run last, so that one may start the next request.
    for (auto& [transfer, response] : finished)
        if (transfer->done) transfer->done(response);
}

} // namespace orrivex::desktop
