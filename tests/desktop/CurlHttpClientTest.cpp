/*
 * Exercises the HTTP client from form encoding up to complete HTTPS posts. Upload builds a
 * request, and PostAndWait starts it and polls the client until the callback has delivered an
 * answer. The encoding and plain-HTTP tests need no server; the others talk to a loopback
 * collector that records what it receives and can be told to fail or drop the connection.
 */
#include "desktop/CurlHttpClient.h"
#include "tools/LoopbackCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using orrivex::desktop::CurlHttpClient;
using orrivex::engine::HttpRequest;
using orrivex::engine::HttpResponse;
using orrivex::tools::test::LoopbackCollector;

namespace {

// Polls as the frame loop would until the answer is in; the deadline only guards a broken run.
std::optional<HttpResponse> PostAndWait(CurlHttpClient& client, const HttpRequest& request,
                                        bool* calledEarly = nullptr) {
    std::optional<HttpResponse> answer;
    // The callback writes into a local variable, so this request's answer must not be delivered
    // after the function has returned.
    client.PostForm(request, [&](const HttpResponse& r) { answer = r; });
    // Sampled before the first Poll, so true means the callback ran inside PostForm itself.
    if (calledEarly) *calledEarly = answer.has_value();
    // Longer than the 10 seconds Upload allows a request, so a timeout can still arrive as an
    // answer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answer;
}

// The host may carry a port. An empty caFile means the request names no certificate file of its
// own.
HttpRequest Upload(const std::string& host, std::string datas, std::string caFile = {}) {
    HttpRequest request;
    request.url = "https://" + host + "/eventv5";
    request.form.emplace_back("datas", std::move(datas));
    request.caFile = std::move(caFile);
    request.timeoutSeconds = 10;
    return request;
}

} // namespace

// Letters, digits and - _ . * pass unchanged, a space becomes +, and other bytes become % with two
// uppercase hex digits. A plain URL escape such as curl_easy_escape would not do: it turns a space
// into %20 and leaves ~ alone. Multi-byte characters are escaped byte by byte, and an empty value
// still keeps its "datas=".
TEST(CurlHttpClientForm, EncodesFieldsAsHtmlFormsDo) {
    struct Case {
        std::string value;
        std::string encoded;
    } cases[] = {
        {"plain-Text_1.0*", "plain-Text_1.0*"},
        {"a b", "a+b"},
        {"[{\"a\":1}]", "%5B%7B%22a%22%3A1%7D%5D"},
        {"&=+%~/", "%26%3D%2B%25%7E%2F"},
        {"\xE2\x88\x9E", "%E2%88%9E"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurlHttpClient::EncodeForm({{"datas", c.value}}), "datas=" + c.encoded) << c.value;
    // Names are encoded like values, and the fields keep their order.
    EXPECT_EQ(CurlHttpClient::EncodeForm({{"a", "1"}, {"b c", "2"}}), "a=1&b+c=2");
}

TEST(CurlHttpClientHttps, RefusesPlainHttpWithoutContactingAnyone) {
    CurlHttpClient client;
    HttpRequest request = Upload("127.0.0.1:9", "x");
    // Upload always writes https, so the address is replaced to get a plain one.
    request.url = "http://127.0.0.1:9/eventv5";
    auto answer = PostAndWait(client, request);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->networkError);
    EXPECT_FALSE(answer->Ok());
    EXPECT_EQ(client.Pending(), 0);
}

class CurlHttpClientCollector : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running. GoogleTest builds a fresh fixture for
    // each test, so a mode set or a request recorded in one does not reach the next.
    void SetUp() override {
        if (!collector.Available()) GTEST_SKIP() << "no loopback collector: " << collector.Reason();
    }
    LoopbackCollector collector;
};

TEST_F(CurlHttpClientCollector, PostsTheFormToACollectorTrustedThroughTheCaFile) {
    CurlHttpClient client;
    // Contains the characters that form encoding must protect (space, &, =, +, quotes,
    // backslashes, a multi-byte character), so the comparison at the end covers encoding and
    // decoding together.
    const std::string datas = "[{\"type\":\"install\",\"name\":\"a b&c=d+\xE2\x88\x9E\\\\\"}]";
    // Starts as true so that the check below passes only if PostAndWait has really cleared it.
    bool calledEarly = true;
    auto answer = PostAndWait(client, Upload(collector.Host(), datas, collector.CaFile()), &calledEarly);
    EXPECT_FALSE(calledEarly) << "the answer must come through Poll";
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->networkError) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(client.Pending(), 0);

    auto received = collector.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/eventv5");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].fields, std::vector<std::string>{"datas"});
    EXPECT_EQ(received[0].datas, datas);
}

TEST_F(CurlHttpClientCollector, TrustsTheClientWideCaFileWhenTheRequestNamesNone) {
    CurlHttpClient client(CurlHttpClient::Options{collector.CaFile()});
    auto answer = PostAndWait(client, Upload(collector.Host(), "[]"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok()) << answer->error;
}

// Neither the client nor the request names the collector's certificate file. TLS verifies the peer
// before any HTTP data is sent, so the collector must have recorded no request.
TEST_F(CurlHttpClientCollector, RefusesAnUntrustedCertificate) {
    CurlHttpClient client;
    auto answer = PostAndWait(client, Upload(collector.Host(), "[]"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->networkError);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_TRUE(collector.Requests().empty()) << "nothing may be sent to an unverified peer";
}

// A 500 is still a complete answer: networkError stays false, Ok() is false because of the status,
// and the error text carries the status line.
TEST_F(CurlHttpClientCollector, ReportsAnHttpErrorWithItsStatusLine) {
    collector.SetMode(LoopbackCollector::Mode::Fail);
    CurlHttpClient client;
    auto answer = PostAndWait(client, Upload(collector.Host(), "[]", collector.CaFile()));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->networkError);
    EXPECT_EQ(answer->status, 500);
    EXPECT_FALSE(answer->Ok());
    EXPECT_EQ(answer->error, "HTTP/1.0 500 Internal Server Error");
}

TEST_F(CurlHttpClientCollector, ReportsADroppedConnectionAsANetworkError) {
    // The request names the right certificate file, so the failure comes from the dropped
    // connection and not from verification.
    collector.SetMode(LoopbackCollector::Mode::Drop);
    CurlHttpClient client;
    auto answer = PostAndWait(client, Upload(collector.Host(), "[]", collector.CaFile()));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->networkError);
    EXPECT_FALSE(answer->error.empty());
}

// The second PostForm runs inside the first one's callback, and so while Poll is delivering an
// answer; the client must accept new requests at that point. It is sent only after the first
// answer, which fixes the order of the two recorded requests.
TEST_F(CurlHttpClientCollector, CallbackMayStartTheNextRequest) {
    CurlHttpClient client;
    int answers = 0;
    HttpRequest request = Upload(collector.Host(), "[1]", collector.CaFile());
    client.PostForm(request, [&](const HttpResponse&) {
        ++answers;
        client.PostForm(Upload(collector.Host(), "[2]", collector.CaFile()), [&](const HttpResponse&) { ++answers; });
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (answers < 2 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answers, 2);
    auto received = collector.Requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].datas, "[1]");
    EXPECT_EQ(received[1].datas, "[2]");
}
