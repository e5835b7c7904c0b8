// Downloads through the picture service from a server on loopback: a picture arrives decoded and
// kept, the next request revalidates the kept copy (If-None-Match or If-Modified-Since) and a
// 304 shows it; failures are named and keep nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/core/temp_folder.h"
#include "platform/image/image_test_support.h"
#include "platform/image/picture_service.h"
#include "platform/net/loopback_server.h"

using platform::PictureRequest;
using platform::PictureService;

namespace {

// Runs the picture service against a local HTTP server that the tests steer through shared fields.
// A test sets the body and validators, fetches a path, then looks at the request headers the
// server recorded and at the files left in the cache folder. Each fetch uses a new service on the
// same folder, so a picture known from an earlier visit can only come from disk. Requests are
// answered by the server's own threads, which is why the hit count is atomic and the handler
// records headers under a mutex.
struct Served {
    std::string body = imagetest::png(24, 16);
    std::string etag, lastModified;
    std::mutex mutex;
    std::string lastIfNoneMatch, lastIfModifiedSince;
    std::atomic<int> hits{0};
};

struct ServiceFixture : ::testing::Test {
    void SetUp() override {
        server.http.Get("/p.png", [this](const httplib::Request& req, httplib::Response& res) {
            ++served.hits;
            std::lock_guard lock(served.mutex);
            served.lastIfNoneMatch = req.get_header_value("If-None-Match");
            served.lastIfModifiedSince = req.get_header_value("If-Modified-Since");
            if (!served.etag.empty()) res.set_header("ETag", served.etag);
            if (!served.lastModified.empty()) res.set_header("Last-Modified", served.lastModified);
            // The ETag decides whenever one is set; the date counts only without it. With "v2" on
            // the server and "v1" in the request, the full picture is sent even if the dates
            // agree.
            const bool same = (!served.etag.empty() && served.lastIfNoneMatch == served.etag) ||
                              (served.etag.empty() && !served.lastModified.empty() &&
                               served.lastIfModifiedSince == served.lastModified);
            if (same) {
                // A 304 carries no body, so the client has to show the copy it kept.
                res.status = 304;
                return;
            }
            res.set_content(served.body, "image/png");
        });
        server.http.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.http.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>hello</body></html>", "text/html");
        });
        server.http.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            // These 5 MiB of zeros are no picture either, yet the test wants "too large", so the
            // size has to be refused before the content is judged.
            res.set_content(std::string(5u << 20, '\0'), "image/png");
        });
        server.start();
    }

    /// One request on a fresh service (a fresh visit), run to its end.
    PictureRequest fetch(const std::string& path) {
        // Lives only for this call; the request handle is returned after the service is gone, by
        // which time it is done.
        PictureService service(queue, log, dir / "pictures");
        PictureRequest r = service.get(server.url(path));
        // Results arrive through the main-thread queue, so this thread has to drain it or the
        // request would never finish.
        EXPECT_TRUE(nettest::drainUntil(queue, [&] { return r.isDone(); }));
        return r;
    }
    int keptFiles() {
        std::error_code ec;
        int n = 0;
        // With the error code, a folder that was never created counts as 0 files and throws
        // nothing. The default-constructed iterator marks the end.
        for (auto it = std::filesystem::directory_iterator(dir / "pictures", ec); !ec && it != decltype(it)(); ++it) ++n;
        return n;
    }

    platform::TempFolder dir{"carpark-image"};
    platform::MainThreadQueue queue;
    platform::Log log{false};
    nettest::LoopbackServer server;
    Served served;
};

}  // namespace

TEST_F(ServiceFixture, TheNextVisitRevalidatesByETagAndShowsTheKeptCopy) {
    served.etag = "\"v1\"";
    const PictureRequest first = fetch("/p.png");
    ASSERT_TRUE(first.picture()) << first.error();
    EXPECT_FALSE(first.fromCache());
    EXPECT_EQ(first.picture()->width, 24);
    EXPECT_EQ(first.picture()->rgba, imagetest::ramp(24, 16));
    // One picture takes two files: the body, and the record of its address and validators.
    EXPECT_EQ(keptFiles(), 2);

    const PictureRequest second = fetch("/p.png");
    ASSERT_TRUE(second.picture()) << second.error();
    EXPECT_TRUE(second.fromCache());
    EXPECT_EQ(second.picture()->rgba, first.picture()->rgba);
    EXPECT_EQ(served.lastIfNoneMatch, "\"v1\"");
    // The second visit still asked the server; the cache saves the download, not the request.
    EXPECT_EQ(served.hits, 2);

    // A new picture on the server replaces the kept one.
    served.etag = "\"v2\"";
    served.body = imagetest::png(8, 8);
    const PictureRequest third = fetch("/p.png");
    ASSERT_TRUE(third.picture()) << third.error();
    EXPECT_FALSE(third.fromCache());
    EXPECT_EQ(third.picture()->width, 8);
}

TEST_F(ServiceFixture, ALastModifiedDateAloneRevalidatesToo) {
    // The ETag stays empty, so the handler can answer 304 only by comparing dates.
    served.lastModified = "Thu, 24 Dec 2026 12:00:00 GMT";
    ASSERT_TRUE(fetch("/p.png").picture());
    const PictureRequest again = fetch("/p.png");
    ASSERT_TRUE(again.picture()) << again.error();
    EXPECT_TRUE(again.fromCache());
    EXPECT_EQ(served.lastIfModifiedSince, "Thu, 24 Dec 2026 12:00:00 GMT");
}

TEST_F(ServiceFixture, FailuresAreNamedAndKeepNothing) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/missing.png", "HTTP 404"},
        {"/page.html", "not a PNG or JPEG picture"},
        {"/big.png", "too large"},
    };
    for (const auto& c : cases) {
        const PictureRequest r = fetch(c.path);
        EXPECT_TRUE(r.failed()) << c.path;
        EXPECT_FALSE(r.picture()) << c.path;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.path << ": " << r.error();
    }
    // Counted after all the failures, so a file left by any one of them would show.
    EXPECT_EQ(keptFiles(), 0);
    PictureService service(queue, log, dir / "pictures");
    // An empty address and schemes other than HTTP are refused with the same error. The request
    // still has to be waited for like any other.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/p.png"}) {
        const PictureRequest bad = service.get(url);
        ASSERT_TRUE(nettest::drainUntil(queue, [&] { return bad.isDone(); })) << url;
        EXPECT_NE(bad.error().find("bad address"), std::string::npos) << url << ": " << bad.error();
    }
}
