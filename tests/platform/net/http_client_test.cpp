// The client against a real server on loopback: answers, redirects, caps, timeouts, and the
// hand-over of every result to the main thread.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "loopback_server.h"

using namespace std::chrono_literals;
using platform::HttpError;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// 256 MiB, far over the 1 MiB cap the tests set. It also ends the "/huge" stream, so a client that
// failed to stop would fail the test instead of hanging it.
constexpr std::size_t kHugeBytes = 256u << 20;

// Leaves method, timeout and body cap at the defaults of HttpRequest; a test overrides just what
// it is about.
HttpRequest getOf(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

// Sets no Content-Type on purpose: the echo test shows that the client supplies application/json
// itself.
HttpRequest postOf(const std::string& url, const std::string& body) {
    HttpRequest request = getOf(url);
    request.method = HttpMethod::Post;
    request.body = body;
    return request;
}

// Two servers on different ports stand for two origins. The client is built from the queue and the
// log, so both must stay declared before it; being last, it is also destroyed first, while the
// servers its transfers talk to still exist.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& http = server.http;
        http.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            // A matching tag is answered before the headers and the body are set, as a conditional
            // GET expects.
            if (req.get_header_value("If-None-Match") == "\"v1\"") {
                res.status = 304;
                return;
            }
            res.set_header("ETag", "\"v1\"");
            res.set_header("Last-Modified", "Wed, 21 Oct 2026 07:28:00 GMT");
            // Sends the received credentials back, so a test can see from the answer what the
            // client really put on the wire.
            res.set_header("X-Saw-Authorization", req.get_header_value("Authorization"));
            res.set_content("hello", "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        // /hop/N redirects N times before it answers.
        http.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // "/hop/3" goes to 2, 1 and 0, which makes three redirects before "arrived".
            const int left = std::stoi(req.matches[1]);
            if (left == 0) return res.set_content("arrived", "text/plain");
            res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        http.Post("/see-other",
                  [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 303); });
        http.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        http.Get("/to-other", [this](const httplib::Request&, httplib::Response& res) {
            // The address is built when a request comes in. The other server has no port yet while
            // this route is being added, since it starts further down.
            res.set_redirect(other.url("/ok"));
        });
        // An endless stream with no declared length; counts what it managed to write.
        http.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 static const std::string block(64 << 10, 'x');
                                                 // The counter belongs to the fixture, not to the
                                                 // request, so a second "/huge" in the same test
                                                 // would go on from where the first one ended.
                                                 if (hugeSent >= kHugeBytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 // Counted before the write, so a block whose write
                                                 // fails is included in the total.
                                                 hugeSent += block.size();
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        http.Get("/declared-huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kHugeBytes, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         static const std::string block(64 << 10, 'y');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        // One byte every 20 ms for ten seconds.
        http.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far: 500 of them at 20 ms each make
                // the ten seconds.
                if (offset >= 500) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(20ms);
                return sink.write(".", 1);
            });
        });
        server.start();
        other.http.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("other:" + req.get_header_value("Authorization"), "text/plain");
        });
        other.start();
    }

    // Sends one request and drains the queue until its callback ran.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        // The callback runs inside the drain below, on this same thread, so it can fill the local
        // without a lock.
        client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(nettest::drainUntil(queue, [&] { return got.has_value(); }));
        // If nothing came within the limit the expectation above has already failed; the empty
        // response lets the test go on instead of reading an empty optional.
        return got.value_or(HttpResponse{});
    }
    HttpRequest get(const std::string& path) { return getOf(server.url(path)); }

    nettest::LoopbackServer server;
    nettest::LoopbackServer other;
    // Atomic because a server thread adds to it while the test's thread reads it.
    std::atomic<std::size_t> hugeSent{0};
    platform::MainThreadQueue queue;
    platform::Log log{false};
    platform::HttpClient client{queue, log};
};

TEST_F(HttpClientTest, AnswersWithStatusHeadersAndBody) {
    auto request = get("/ok");
    request.headers = {{"Authorization", "Bearer t0k"}};
    const auto ok = fetch(request);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    // The server sent "ETag": header names are looked up without regard to case. A header that
    // isn't there reads as an empty string, as the last check of this group shows.
    EXPECT_EQ(ok.header("etag"), "\"v1\"");
    EXPECT_EQ(ok.header("Last-Modified"), "Wed, 21 Oct 2026 07:28:00 GMT");
    EXPECT_EQ(ok.header("X-Saw-Authorization"), "Bearer t0k");
    EXPECT_EQ(ok.header("X-Not-There"), "");

    auto conditional = get("/ok");
    conditional.headers = {{"If-None-Match", "\"v1\""}};
    EXPECT_EQ(fetch(conditional).status, 304);

    const auto missing = fetch(get("/missing"));
    // An HTTP error status leaves `error` at None, since the transfer itself worked; `ok()` is
    // what takes the status into account. The body of a 404 is kept too.
    EXPECT_EQ(missing.error, HttpError::None);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.body, "no such thing");
    EXPECT_TRUE(log.lines().empty()) << "a 404 is an answer, not a failure of the transfer";

    const auto echo = fetch(postOf(server.url("/echo"), R"({"a":1})"));
    EXPECT_EQ(echo.body, R"({"a":1})");
    EXPECT_EQ(echo.header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, FollowsThreeRedirectsAndRefusesTheFourth) {
    const auto three = fetch(get("/hop/3"));
    EXPECT_TRUE(three.ok());
    EXPECT_EQ(three.body, "arrived");
    EXPECT_EQ(three.redirects, 3);
    // finalUrl is the address that answered, not the one that was asked for.
    EXPECT_EQ(three.finalUrl, server.url("/hop/0"));

    const auto four = fetch(get("/hop/4"));
    EXPECT_EQ(four.error, HttpError::TooManyRedirects);
    // The status of the last redirect isn't passed on: a failed request has status 0, so it can't
    // be mistaken for an answer.
    EXPECT_EQ(four.status, 0);
    EXPECT_TRUE(log.contains("failed: too many redirects"));

    // A 303 turns the POST into a GET of the new address.
    const auto seeOther = fetch(postOf(server.url("/see-other"), "x"));
    // "/ok" is registered for GET alone, so "hello" also proves that the method changed.
    EXPECT_EQ(seeOther.body, "hello");

    // Every hop is checked like the first address.
    EXPECT_EQ(fetch(get("/to-ftp")).error, HttpError::BadAddress);
}

TEST_F(HttpClientTest, CredentialsDoNotFollowARedirectToAnotherOrigin) {
    auto request = get("/to-other");
    request.headers = {{"Authorization", "Bearer t0k"}, {"X-Keep", "1"}};
    const auto answer = fetch(request);
    EXPECT_TRUE(answer.ok());
    // The prefix shows that the request reached the other server, and nothing after it that the
    // Authorization header was left behind. The two origins differ only in their port.
    EXPECT_EQ(answer.body, "other:");
}

TEST_F(HttpClientTest, StopsReadingOnceTheBodyPassesTheCap) {
    auto request = get("/huge");
    // 1 MiB is sixteen of the server's 64 KiB blocks.
    request.maxBodyBytes = 1u << 20;
    const auto streamed = fetch(request);
    EXPECT_EQ(streamed.error, HttpError::TooLarge);
    // What had been read up to the cap is thrown away, so a caller never gets a cut-off body.
    EXPECT_TRUE(streamed.body.empty());
    // The server stopped soon after the cap: the rest was never pulled through.
    server.stop();
    // 32 MiB, well over the 1 MiB cap, leaves room for data the server had already handed to the
    // sockets. The server is stopped first so that the counter no longer moves.
    EXPECT_LT(hugeSent.load(), kHugeBytes / 8);

    // A declared length over the cap fails before the body (the server is gone; restart it).
    nettest::LoopbackServer again;
    again.http.Get("/declared-huge", [](const httplib::Request&, httplib::Response& res) {
        // Declares 256 MiB but holds 16 bytes. Those bytes alone would fit under the cap, so only
        // the declared length can cause TooLarge.
        res.set_header("Content-Length", std::to_string(kHugeBytes));
        res.set_content(std::string(16, 'z'), "application/octet-stream");
    });
    again.start();
    auto declared = getOf(again.url("/declared-huge"));
    declared.maxBodyBytes = 1u << 20;
    EXPECT_EQ(fetch(declared).error, HttpError::TooLarge);
}

TEST_F(HttpClientTest, ASlowDripEndsAtTheTimeout) {
    auto request = get("/drip");
    // A byte arrives every 20 ms, so a limit on silence would never fire. The 300 ms have to cover
    // the transfer as a whole.
    request.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto dripped = fetch(request);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(dripped.error, HttpError::Timeout);
    // Generous for a slow machine, yet far below the ten seconds the full drip takes.
    EXPECT_LT(took, 2s);
    EXPECT_TRUE(log.contains("http: GET " + server.url("/drip") + " failed: timeout"));
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotHttp) {
    for (const char* url :
         {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://h/", "http://", "not a url"}) {
        // The list mixes foreign schemes, an http address without a host and plain text; all must
        // give the same error.
        const auto refused = fetch(getOf(url));
        EXPECT_EQ(refused.error, HttpError::BadAddress) << url;
    }
    // Nothing listens on the port the stopped server had.
    const auto closedUrl = other.url("/ok");
    other.stop();
    // The address is well formed, so the failure is Connection and not BadAddress.
    EXPECT_EQ(fetch(getOf(closedUrl)).error, HttpError::Connection);
}

TEST_F(HttpClientTest, ResultsArriveOnlyWhenTheMainThreadDrains) {
    const auto mainThread = std::this_thread::get_id();
    // Plain ints: touched only by callbacks, which must all run on this thread (TSan checks).
    int delivered = 0;
    int wrongThread = 0;
    constexpr int kRequests = 24;
    for (int i = 0; i < kRequests; ++i)
        client.send(get(i % 3 == 0 ? "/missing" : "/hop/2"), [&](const HttpResponse& r) {
            // Eight of the 24 requests go to "/missing" and count as delivered all the same,
            // because a 404 has no transfer error.
            delivered += r.error == HttpError::None ? 1 : 0;
            wrongThread += std::this_thread::get_id() == mainThread ? 0 : 1;
        });
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    // inFlight counts transfers, not callbacks still to run: it reaches 0 while all 24 results
    // wait in the queue.
    EXPECT_EQ(client.inFlight(), 0);
    EXPECT_EQ(delivered, 0) << "nothing may run before the queue is drained";
    // One drain has to deliver everything that is waiting.
    queue.drain();
    EXPECT_EQ(delivered, kRequests);
    EXPECT_EQ(wrongThread, 0);
}

TEST_F(HttpClientTest, ADestroyedClientAbortsTransfersAndCallsNobody) {
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    {
        platform::HttpClient shortLived(queue, log, 1);
        for (int i = 0; i < 3; ++i)
            shortLived.send(get("/drip"), [&](const HttpResponse&) { called = true; });
        // Gives the first drip time to start, so the destructor meets a transfer that is already
        // running.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "the running drip was not aborted";
    // The queue outlives the client. Draining it now would run any callback the client had left
    // behind, and `called` is still in scope to record it.
    queue.drain();
    EXPECT_FALSE(called);
}

}  // namespace
