/*
 * Checks how http addresses are parsed, how a redirect target is resolved against the page it came
 * from, and how an address is written to the log. The first two tests run tables of cases: a null
 * second column means the text must be refused, otherwise the result is compared through `text()`,
 * which writes the port and path out in full. Nothing here opens a connection, and the tests share
 * no state.
 */
#include "platform/net/http_url.h"

#include <gtest/gtest.h>

using platform::parseHttpUrl;
using platform::resolveHttpUrl;

TEST(HttpUrl, AcceptsHttpAndHttpsOnly) {
    struct Case {
        const char* text;
        const char* parsed;  // nullptr when refused
    };
    // The accepted rows show the normal form: lower-case scheme, port 80 or 443 filled in, "/" for
    // a missing path, the fragment dropped. In the refused ones the port is empty, 0 or 65536,
    // just outside 1 to 65535.
    const Case cases[] = {
        {"http://example.com", "http://example.com:80/"},
        {"HTTPS://example.com/a/b?q=1#frag", "https://example.com:443/a/b?q=1"},
        {"http://127.0.0.1:8080?x", "http://127.0.0.1:8080/?x"},
        {"http://[::1]:9/v", "http://[::1]:9/v"},
        {"ftp://example.com/file", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"http://", nullptr},
        {"http://:80/", nullptr},
        {"http://host:0/", nullptr},
        {"http://host:65536/", nullptr},
        {"http://host:/", nullptr},
        {"http://user:pw@host/", nullptr},
        {"http://ho st/", nullptr},
        {"http://host/a\nb", nullptr},
        {"http://[::1/", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = parseHttpUrl(c.text);
        if (c.parsed == nullptr) {
            EXPECT_FALSE(url) << c.text;
        } else {
            ASSERT_TRUE(url) << c.text;
            EXPECT_EQ(url->text(), c.parsed) << c.text;
        }
    }
}

TEST(HttpUrl, ResolvesRedirectTargetsAndRefusesOtherSchemes) {
    // The odd port and the query are there to show what a target inherits: "/root" keeps 8443,
    // while "//c.example/y" takes the scheme alone and so gets 443.
    const auto base = *parseHttpUrl("https://a.example:8443/dir/page?x=1");
    struct Case {
        const char* location;
        const char* resolved;
    };
    // A relative target replaces the last segment, so "next" turns "/dir/page?x=1" into
    // "/dir/next" without the old query. An empty target is refused, not read as the base itself.
    const Case cases[] = {
        {"http://b.example/z", "http://b.example:80/z"},
        {"//c.example/y", "https://c.example:443/y"},
        {"/root?q", "https://a.example:8443/root?q"},
        {"next", "https://a.example:8443/dir/next"},
        {"sub/next?k=v#f", "https://a.example:8443/dir/sub/next?k=v"},
        {"ftp://b.example/z", nullptr},
        {"mailto:someone", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = resolveHttpUrl(base, c.location);
        if (c.resolved == nullptr) {
            EXPECT_FALSE(url) << c.location;
        } else {
            ASSERT_TRUE(url) << c.location;
            EXPECT_EQ(url->text(), c.resolved) << c.location;
        }
    }
}

TEST(HttpUrl, LogFormLeavesTheQueryOut) {
    // A query can carry a token, as here, and log lines are kept and passed around.
    EXPECT_EQ(parseHttpUrl("http://h/api?token=secret")->forLog(), "http://h:80/api");
}
