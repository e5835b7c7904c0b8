// Which addresses reach the opener, and in what form. A recording launcher stands in for the
// real spawn, so the test sees the exact argument vector.

#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class UrlOpenerTest : public ::testing::Test {
  protected:
    // The launcher captures the fixture and must not outlive it. It reports success for any
    // command, so a false from openUrl in these tests comes from openUrl's own checks.
    Launcher recorder() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return LaunchResult{true, {}};
        };
    }
    // Accepts the bytes 0x20 to 0x7e, so raw UTF-8 fails as well as control characters. Empty text
    // passes.
    static bool printable(const std::string& text) {
        for (unsigned char c : text)
            if (c < 0x20 || c >= 0x7f) return false;
        return true;
    }

    Log log{false};
    // One entry per launch, holding the whole argument vector. Entries pile up until a test clears
    // them.
    std::vector<std::vector<std::string>> calls;
};

TEST_F(UrlOpenerTest, AcceptedAddressReachesTheOpenerAsOneUnchangedArgument) {
    // The rows cover shell metacharacters, mixed-case schemes, an @ after the host part, the port
    // limits 1 and 65535, bracketed IPv6 hosts and a raw UTF-8 host. That host is split into two
    // literals because a hex escape would otherwise swallow the c that follows it.
    const char* accepted[] = {
        "https://x.test/a;rm${IFS}-rf${IFS}~&b=$(id)`id`|tee>o<i'q\"*?!#frag",
        "http://example.com",
        "HTTPS://Example.COM/Path?q=1#top",
        "HtTp://example.com/",
        "https://host.test:8443/a@b?to=c@d",
        "http://x.test:1/",
        "http://x.test:65535/",
        "http://[2001:db8::1]:80/x",
        "http://[::1]/",
        "http://[::ffff:192.0.2.1]/",
        "http://192.0.2.1/",
        "https://b\xc3\xbc"
        "cher.test/",
        "https://play.test/store/apps/details?id=com.example.game&hl=en",
    };
    for (const char* url : accepted) {
        // Without clearing both records, the count of one launch and the last log line could
        // belong to an earlier address.
        calls.clear();
        log.clear();
        EXPECT_TRUE(openUrl(url, log, recorder())) << url;
        ASSERT_EQ(calls.size(), 1u) << url;
        // The address must come through byte for byte: no lowercasing of scheme or host and no
        // percent-encoding.
        EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
        EXPECT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().level, LogLevel::Info);
    }
}

TEST_F(UrlOpenerTest, RefusedAddressNeverReachesTheOpener) {
    const struct {
        std::string url;
        const char* reason;
    } refused[] = {
        {"javascript:alert(1)", "only http and https"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://x.test/file", "only http and https"},
        {"data:text/html,<script>alert(1)</script>", "only http and https"},
        {"-https://x.test/", "only http and https"},
        {"httpsx://x.test/", "only http and https"},
        {"x.test/page", "only http and https"},
        {"http://", "no host"},
        {"https:///etc/passwd", "no host"},
        {"http://:80/", "no host"},
        {"http://user@/", "user information"},
        {"https://user:pw@host.test:8443/", "user information"},
        {"https://bank.test@evil.test/", "user information"},
        {"http://[]/", "no host"},
        {"http:x.test", "no host"},
        {"", "empty"},
        {"https://x.test/a;rm -rf ~&b=$(id)", "space"},
        {"https://x.test/\nSet-Cookie: a", "control character"},
        {std::string("https://x.test/\0evil", 20), "control character"},
        {"https://x.test/\x7f", "control character"},
        {"https://x.test\\@evil.test/", "backslash"},
        {"https://ho$t.test/", "bad host"},
        {"https://x.test;id/", "bad host"},
        {"https://[::1/", "bad host"},
        {"https://[c]/", "bad host"},
        {"https://[1:2:3:4:5:6:7:8:9]/", "bad host"},
        {"https://[::1::2]/", "bad host"},
        {"https://[v1.x]/", "bad host"},
        {"https://[::1]x/", "bad port"},
        {"https://x.test:8o/", "bad port"},
        {"https://x.test:123456/", "bad port"},
        {"https://x.test:99999/", "bad port"},
        {"https://x.test:65536/", "bad port"},
        {"https://x.test:0/", "bad port"},
        {"https://x.test:/", "bad port"},
        {"https://x.test/\xc3", "invalid UTF-8"},
        {"https://x.test/\xc0\xaf", "invalid UTF-8"},
        {"https://x.test/\xed\xa0\x80", "invalid UTF-8"},
        {"https://x.test/\xf4\x90\x80\x80", "invalid UTF-8"},
        {"https://x.test/\xff", "invalid UTF-8"},
        {"https://x.test/\xc2\x85", "control character"},
        {"https://x.test/\xc2\x9b", "control character"},
        {"https://x\xe2\x80\xae" "tset.live/", "bidirectional"},
        {"https://x.test/\xe2\x81\xa6", "bidirectional"},
        {"https://x.test/\xe2\x80\x8f", "bidirectional"},
        {"https://x.test/\xd8\x9c", "bidirectional"},
        {"https://x.test/" + std::string(kMaxUrlLength, 'a'), "longer than"},
    };
    for (const auto& c : refused) {
        // The log is cleared for each row, but calls is left to accumulate for the check after the
        // loop.
        log.clear();
        EXPECT_FALSE(openUrl(c.url, log, recorder())) << escapeForLog(c.url);
        // A refusal writes exactly one line, and the assertion also guards the index below.
        ASSERT_EQ(log.lines().size(), 1u) << escapeForLog(c.url);
        const LogLine& line = log.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
        // The line names the address, escaped: one printable line whatever the address held.
        EXPECT_NE(line.text.find("\"" + escapeForLog(c.url) + "\""), std::string::npos) << line.text;
        // Covers the whole line, so a newline in the address has to appear as the four characters
        // \x0a and cannot start a second log line.
        EXPECT_TRUE(printable(line.text)) << escapeForLog(line.text);
    }
    // Nothing cleared calls during the loop, so a launch for any one of the rows would show here.
    EXPECT_TRUE(calls.empty());
}

TEST_F(UrlOpenerTest, FailedStartIsAnErrorLine) {
    // The address is a valid one, so the failure can only come from the launcher. Its error text
    // has to reach the log together with the command and the address.
    const Launcher failing = [](const std::vector<std::string>&) {
        return LaunchResult{false, "No such file or directory"};
    };
    EXPECT_FALSE(openUrl("https://x.test/", log, failing));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains("xdg-open"));
    EXPECT_TRUE(log.contains("No such file or directory"));
    EXPECT_TRUE(log.contains("https://x.test/"));

    log.clear();
    // Calling an empty std::function throws, so openUrl has to notice the missing launcher and
    // report it as a failed start.
    EXPECT_FALSE(openUrl("https://x.test/", log, Launcher{}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(EscapeForLog, KeepsPlainTextAndHexesEverythingElse) {
    // Each escaped byte becomes \x and two lowercase hex digits, so the two UTF-8 bytes c3 bc give
    // two escapes. The quote and the backslash are escaped too, which keeps a quoted address in a
    // log line unambiguous. Long text is cut: 300 letters come out as 200 followed by three dots.
    const struct {
        std::string in, out;
    } cases[] = {
        {"https://x.test/a?b=1", "https://x.test/a?b=1"},
        {"say \"hi\"", "say \\x22hi\\x22"},
        {"a\\b", "a\\x5cb"},
        {"line\nbreak\r\t", "line\\x0abreak\\x0d\\x09"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"b\xc3\xbc"
         "cher",
         "b\\xc3\\xbccher"},
        {std::string(300, 'a'), std::string(200, 'a') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeForLog(c.in), c.out);
}

}  // namespace
}  // namespace platform
