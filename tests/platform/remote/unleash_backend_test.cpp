// The Unleash backend against an httplib server on loopback that answers as the Frontend API
// does, and as a broken or slow one might: each answer's values or its named failure.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/net/loopback_server.h"  // the net tests' server on 127.0.0.1
#include "platform/remote/unleash_backend.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Contains a marker word that the failure test later searches for in the log.
const char* kToken = "*:development.s3cr3t-token";

// A Frontend API answer: a number, a text, a bool sent as text, a toggle on without a variant,
// and one sent as not enabled.
const char* kToggles = R"({"toggles": [
  {"name": "AdsPriority", "enabled": true,
   "variant": {"name": "v", "enabled": true, "payload": {"type": "number", "value": "2"}}},
  {"name": "crossPromoImage", "enabled": true,
   "variant": {"name": "v", "enabled": true, "payload": {"type": "string", "value": "http://a/i.png"}}},
  {"name": "admobAds", "enabled": true,
   "variant": {"name": "v", "enabled": true, "payload": {"type": "string", "value": "false"}}},
  {"name": "GamePlayAd", "enabled": true, "variant": {"name": "disabled", "enabled": false}},
  {"name": "GDPR", "enabled": false, "variant": {"name": "disabled", "enabled": false}}
]})";

// One server handler serves all tests and picks the answer by the first part of the path, so a
// test only adds an entry to `routes` and fetches under that name. Handlers run on the server's
// thread, while answers reach the test through the queue that fetch() drains.
class UnleashBackendTest : public ::testing::Test {
  protected:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    UnleashBackendTest() {
        server.http.Get(R"(/(\w+)/api/frontend)",
                        [this](const httplib::Request& req, httplib::Response& res) {
                            {
                                // The lock covers only the two strings that the test thread reads
                                // later. It is released before the route runs, so a slow route
                                // does not hold it.
                                std::lock_guard lock(mutex);
                                seenAuthorization = req.get_header_value("Authorization");
                                seenAppName = req.get_param_value("appName");
                            }
                            // at() throws for a name that no test has registered. The map has no
                            // lock, so entries must be in place before the fetch that needs them.
                            routes.at(req.matches[1])(req, res);
                        });
    }
    void SetUp() override { server.start(); }

    /// Fetches from the route `name` with tag `etag`; the answer, or nullopt if none came.
    std::optional<BackendAnswer> fetch(const std::string& name, const std::string& etag = "",
                                       std::size_t maxBody = 1u << 20) {
        UnleashSettings s;
        // The address ends in a slash, and the server only matches "/name/api/frontend", so the
        // backend has to join the two without doubling it.
        s.address = server.url("/" + name + "/");
        s.token = kToken;
        // Shorter than the 700 ms that the slow route sleeps, and long enough for a loopback
        // answer.
        s.timeout = 300ms;
        s.maxBodyBytes = maxBody;
        // A new backend for each call: a tag from an earlier answer is known only if the test
        // passes it in.
        UnleashBackend backend(s, client);
        std::optional<BackendAnswer> got;
        backend.fetch(etag, [&](BackendAnswer a) { got = std::move(a); });
        // The callback is run from the queue, so without draining it here `got` would stay empty.
        nettest::drainUntil(queue, [&] { return got.has_value(); });
        return got;
    }

    std::map<std::string, Handler> routes;
    nettest::LoopbackServer server;
    MainThreadQueue queue;
    Log log{false};
    // Declared after the queue and the log because its initialiser uses both, and members are
    // built in order of declaration.
    std::shared_ptr<HttpClient> client = std::make_shared<HttpClient>(queue, log);
    std::mutex mutex;
    std::string seenAuthorization, seenAppName;
};

// The route answers in full unless the request carries its tag, so the second fetch gets a 304
// only if the backend really sends the tag back in If-None-Match.
TEST_F(UnleashBackendTest, TogglesBecomeValuesAndTheTagMakesTheNextAnswerUnchanged) {
    routes["flags"] = [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("If-None-Match") == "W/\"abc\"") {
            res.status = 304;
            return;
        }
        res.set_header("ETag", "W/\"abc\"");
        res.set_content(kToggles, "application/json");
    };
    auto first = fetch("flags");
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->ok) << first->error;
    EXPECT_FALSE(first->unchanged);
    // An enabled variant gives its payload as text, so the number arrives as "2" and the bool as
    // "false". A toggle that is on without an enabled variant becomes "true". One that is off is
    // left out, which is why GDPR is missing here.
    EXPECT_EQ(first->values, (RemoteValues{{"AdsPriority", "2"},
                                           {"crossPromoImage", "http://a/i.png"},
                                           {"admobAds", "false"},
                                           {"GamePlayAd", "true"}}));
    EXPECT_EQ(first->etag, "W/\"abc\"");
    {
        // The strings were written on the server's thread, so reading them takes the same lock.
        std::lock_guard lock(mutex);
        EXPECT_EQ(seenAuthorization, kToken);
        EXPECT_EQ(seenAppName, "carpark");
    }
    auto second = fetch("flags", first->etag);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ok);
    EXPECT_TRUE(second->unchanged);
    EXPECT_EQ(second->etag, "W/\"abc\"") << "a 304 without a tag keeps the one it answered";
}

// One bad toggle fails the whole answer: every row expects no values at all and an exact reason. A
// failure still counts as an answer, so the callback must run for the timeout as well.
TEST_F(UnleashBackendTest, BrokenSlowHugeAndRefusedAnswersFailWithTheirReason) {
    // The text is captured by value because the handler runs long after this call has returned.
    auto body = [](std::string text) {
        return [text](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "application/json");
        };
    };
    // The body is a valid empty list, so only the status code can make these rows fail.
    auto status = [](int code) {
        return [code](const httplib::Request&, httplib::Response& res) {
            res.status = code;
            res.set_content(R"({"toggles": []})", "application/json");
        };
    };
    routes["notjson"] = body(R"({"toggles": [)");
    routes["nolist"] = body(R"({"toggles": {"AdsPriority": 2}})");
    routes["noname"] = body(R"({"toggles": [{"enabled": true}]})");
    routes["emptyname"] = body(R"({"toggles": [{"name": "", "enabled": true}]})");
    // The payload's value is the bare number 2. Even with the type "number" it has to be sent as a
    // text, as in kToggles, or the answer is refused.
    routes["numbervalue"] = body(
        R"({"toggles": [{"name": "AdsPriority", "enabled": true, "variant": {"name": "v", "enabled": true, "payload": {"type": "number", "value": 2}}}]})");
    routes["enablednull"] = body(R"({"toggles": [{"name": "admobAds", "enabled": null}]})");
    routes["variantenabledtext"] = body(
        R"({"toggles": [{"name": "admobAds", "enabled": true, "variant": {"name": "v", "enabled": "yes"}}]})");
    // Well-formed JSON with a usable list, so it fails for its size alone: more than 5000 bytes
    // against the 2000 that the loop allows.
    routes["huge"] = body(R"({"toggles": [], "pad": ")" + std::string(5000, 'x') + "\"}");
    routes["slow"] = [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(700ms);
        res.set_content(R"({"toggles": []})", "application/json");
    };
    routes["error"] = status(500);
    routes["refused"] = status(401);
    routes["moved"] = status(404);
    struct Row {
        const char* route;
        const char* error;
    };
    const Row rows[] = {
        {"notjson", "the server's answer is not JSON"},
        {"nolist", "the server's answer has no \"toggles\" list"},
        {"noname", "the server's answer has a toggle without a name"},
        {"emptyname", "the server's answer has a toggle without a name"},
        {"numbervalue", "the server's answer has a payload of \"AdsPriority\" without a text value"},
        {"enablednull", "the server's answer has a toggle \"admobAds\" whose \"enabled\" is not true or false"},
        {"variantenabledtext",
         "the server's answer has a variant of \"admobAds\" whose \"enabled\" is not true or false"},
        {"huge", "too large"},
        {"slow", "timeout"},
        {"error", "HTTP status 500"},
        {"refused", "HTTP status 401"},
        {"moved", "HTTP status 404"},
    };
    for (const Row& row : rows) {
        // The limit of 2000 bytes applies to every row, but only the padded body reaches it.
        auto got = fetch(row.route, "", 2000);
        ASSERT_TRUE(got) << row.route;
        EXPECT_FALSE(got->ok) << row.route;
        EXPECT_TRUE(got->values.empty()) << row.route;
        EXPECT_EQ(got->error, row.error) << row.route;
    }
    // The log is never cleared in this test, so this looks through the lines of all rows together.
    // The token goes out with each request and must not show up in any of them, whatever the
    // failure.
    for (const LogLine& l : log.lines()) EXPECT_EQ(l.text.find("s3cr3t"), std::string::npos) << l.text;
}

// No server is needed, as the settings are judged without a fetch. Each unusable row breaks one
// thing only, so the test does not fix which problem is named first when both are wrong. Plain
// http and an address with a path are accepted.
TEST(UnleashSettingsCheck, AnAddressAndATokenAreNeeded) {
    MainThreadQueue queue;
    Log log(false);
    auto client = std::make_shared<HttpClient>(queue, log);
    struct Row {
        const char* address;
        const char* token;
        const char* problem;  // "" when usable
    };
    const Row rows[] = {
        {"https://flags.example.com", "t", ""},
        {"http://127.0.0.1:4242/unleash", "t", ""},
        {"", "t", "the address \"\" is not an http:// or https:// address"},
        {"ftp://flags.example.com", "t",
         "the address \"ftp://flags.example.com\" is not an http:// or https:// address"},
        {"https://flags.example.com", "", "no token"},
    };
    for (const Row& row : rows) {
        // Only the address and token are given; the timeout and the body limit keep their
        // defaults.
        UnleashBackend backend({row.address, row.token}, client);
        EXPECT_EQ(backend.configurationProblem(), row.problem) << row.address;
    }
}

}  // namespace
