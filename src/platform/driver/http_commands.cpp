/*
 * Runs a small HTTP server inside the driver and lets script lines decide what it answers.
 * ScriptServer keeps a Route and a request count for each path; the `http` verbs edit routes on
 * the script's thread while httplib's threads read them in answer(), with one mutex guarding both
 * maps. The first `http` line creates the server and registers its address for "{http}", so that
 * line has to come before any use of the placeholder. `http wait` runs frames until picture
 * downloads end, and `expect http` compares a path's count.
 */
#include "http_commands.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "platform/driver/scenario.h"
#include "platform/image/picture_service.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: http serve PATH FILE [TYPE] | http status PATH CODE | http delay PATH S | http redirect PATH TARGET | "
    "http bytes PATH N | http drip PATH B | http clear";
constexpr const char* kLastModified = "Thu, 24 Dec 2026 12:00:00 GMT";

// The defaults describe a plain 200 answer with an empty body. Verbs change single fields, so
// settings for one path add up: a `delay` stays in force when `serve` later replaces the body.
struct Route {
    std::string body;
    std::string type = "application/octet-stream";
    int status = 200;
    double delaySeconds = 0;
    std::string location;       // a redirect's target; "" for none
    double dripBytesPerSecond = 0;  // 0: all at once
};

/// A strong validator for `body`, stable across runs.
std::string etagOf(const std::string& body) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Bytes are taken as unsigned char so that values above 127 mix in the same way whether or not
    // the platform's char is signed. The multiplication wraps modulo 2^64, which is well defined
    // for unsigned types.
    for (unsigned char c : body) h = (h ^ c) * 0x100000001b3ull;
    // Needs 19 characters: 16 hex digits, two quotes, which are part of an ETag's syntax, and the
    // terminating zero.
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
    return text;
}

/// Sends `body` in small pieces at `rate` bytes a second; stops when the client has gone.
void drip(httplib::Response& res, std::string body, const std::string& type, double rate) {
    // The provider runs after this function has returned, so the body is moved to shared storage
    // that the lambda keeps alive. Sharing also keeps copies of the lambda cheap.
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), type, [shared, rate](size_t offset, size_t, httplib::DataSink& sink) {
        // A tenth of the rate goes out every 100 ms: 5000 B/s gives pieces of 500 bytes, and a
        // 1200-byte body leaves as 500, 500 and 200. At least one byte is sent, or a low rate
        // would make no progress.
        const size_t piece = std::max<size_t>(1, size_t(rate / 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sink.write(shared->data() + offset, std::min(piece, shared->size() - offset));
    });
}

std::string typeFor(const std::string& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},   {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".json", "application/json"},
        {".html", "text/html"},  {".txt", "text/plain"}, {".gif", "image/gif"},
    };
    // The last dot decides, so `a.b.png` is a PNG. The lookup is case-sensitive: `.PNG` gets the
    // default type, as does a name without a dot.
    const auto dot = file.rfind('.');
    auto it = dot == std::string::npos ? types.end() : types.find(file.substr(dot));
    return it == types.end() ? "application/octet-stream" : it->second;
}

/// The loopback server and what it answers; handlers run on httplib's threads, so the routes
/// are read under the lock and copied out.
class ScriptServer {
public:
    // Binding happens here and listening on the thread, so the port is known, and base() usable,
    // as soon as the constructor returns. If binding fails, no thread starts and ok() is false.
    ScriptServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Joins the listening thread before the members go, because the handlers use the mutex and
    // both maps. Without a bound port there is no thread to wait for.
    ~ScriptServer() {
        if (!thread_.joinable()) return;
        // A stop before the server listens is lost, so wait until it does.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    bool ok() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Creates the route if the path is new. `change` runs under the lock, so it must not call back
    // into this object: the mutex is not recursive.
    void set(const std::string& path, const std::function<void(Route&)>& change) {
        std::lock_guard lock(mutex_);
        change(routes_[path]);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        routes_.clear();
        hits_.clear();
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Looks up with find, since operator[] would add an entry for each path merely asked
        // about.
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        Route route;
        {
            std::lock_guard lock(mutex_);
            // Counted before the route lookup, so requests answered 404 count too. The path
            // excludes the query: `/a?x=1` counts as `/a`.
            ++hits_[req.path];
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            // The copy lets the lock go before the delay and the sending, so a slow answer holds
            // up neither other requests nor the script.
            route = it->second;
        }
        if (route.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(route.delaySeconds));
        res.status = route.status;
        if (!route.location.empty()) res.set_header("Location", route.location);
        // Other statuses end here with an empty body, even if the route still holds one from an
        // earlier `serve`.
        if (route.status != 200) return;
        const std::string etag = etagOf(route.body);
        res.set_header("ETag", etag);
        res.set_header("Last-Modified", kLastModified);
        // Compares the header as a whole with the current body's tag, so a changed body is sent in
        // full again.
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        if (route.dripBytesPerSecond > 0) return drip(res, std::move(route.body), route.type, route.dripBytesPerSecond);
        res.set_content(route.body, route.type);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

// Request paths begin with a slash, so a route stored without one could not match.
std::string pathArg(const ScriptToken& t) {
    if (t.text.empty() || t.text[0] != '/') throw ScriptError{"http: the path \"" + t.text + "\" must start with /"};
    return t.text;
}

// Opened in binary mode, as newline translation on some platforms would alter images.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError{"http serve: cannot read \"" + file.string() + "\""};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Runs frames until a picture download has started and none is left, for at most
/// `limitSeconds` of wall time.
void waitForPictures(ScenarioRunner::Context& c, double limitSeconds) {
    using Clock = std::chrono::steady_clock;
    auto* pictures = c.host.engine().service<PictureService>();
    if (!pictures) throw ScriptError{"this app has no picture service"};
    const Clock::time_point limit =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
    // The frame comes before the checks, so one frame runs even with a limit of 0.
    do {
        c.runFrames(1);
        // Nothing pending also describes the time before the first download begins, hence the test
        // that one has started.
        if (pictures->started() > 0 && pictures->pending() == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < limit);
    c.fail("picture downloads that end within " + std::to_string(int(limitSeconds)) + " s",
           pictures->started() == 0 ? std::string("none started") : std::to_string(pictures->pending()) + " still going");
}

}  // namespace

void addHttpCommands(ScenarioRunner& runner) {
    // The outer pointer is shared by both commands, so `expect http` sees the server that a later
    // `http` line puts into the empty slot. The server goes away with the last copy of the
    // lambdas.
    auto server = std::make_shared<std::unique_ptr<ScriptServer>>();
    runner.addCommand("http", [server](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        if (!*server) {
            *server = std::make_unique<ScriptServer>();
            if (!(*server)->ok()) throw ScriptError{"http: no loopback port could be bound"};
            c.runner.substitute("{http}", (*server)->base());
        }
        ScriptServer& s = **server;
        const std::string verb = a.empty() ? "" : a[0].text;
        if (verb == "serve" && (a.size() == 3 || a.size() == 4)) {
            // Read before the route is changed and outside the lock, so an unreadable file leaves
            // the old answer in place.
            std::string body = readFile(c.runner.scriptFolder() / a[2].text);
            const std::string type = a.size() == 4 ? a[3].text : typeFor(a[2].text);
            s.set(pathArg(a[1]), [&](Route& r) {
                r.body = std::move(body);
                r.type = type;
                // Puts a path back to a normal answer after an earlier `status` or `redirect`.
                r.status = 200;
            });
        } else if (verb == "status" && a.size() == 3) {
            const int code = int(numberArg(a[2], 100, 599, "CODE"));
            s.set(pathArg(a[1]), [code](Route& r) { r.status = code; });
        } else if (verb == "delay" && a.size() == 3) {
            const double seconds = numberArg(a[2], 0, 60, "S");
            s.set(pathArg(a[1]), [seconds](Route& r) { r.delaySeconds = seconds; });
        } else if (verb == "redirect" && a.size() == 3) {
            const std::string target = a[2].text;
            s.set(pathArg(a[1]), [&](Route& r) {
                r.status = 302;
                r.location = target;
            });
        } else if (verb == "bytes" && a.size() == 3) {
            const auto n = size_t(numberArg(a[2], 0, 200e6, "N"));
            s.set(pathArg(a[1]), [n](Route& r) {
                r.body.assign(n, '\0');
                r.type = "application/octet-stream";
                r.status = 200;
            });
        } else if (verb == "drip" && a.size() == 3) {
            const double rate = numberArg(a[2], 1, 1e6, "B");
            s.set(pathArg(a[1]), [rate](Route& r) { r.dripBytesPerSecond = rate; });
        } else if (verb == "wait" && a.size() == 2) {
            waitForPictures(c, numberArg(a[1], 0, 600, "S"));
        } else if (verb == "clear" && a.size() == 1) {
            // The server keeps running on the same port, so addresses already handed out stay
            // valid.
            s.clear();
        } else {
            throw ScriptError{kUsage};
        }
    });
    ScenarioRunner::Command expect = runner.command("expect");
    runner.addCommand("expect", [server, expect](ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
        // This form belongs to the earlier `expect`, which was fetched before the name was
        // registered again.
        if (a.empty() || a[0].quoted || a[0].text != "http") {
            if (!expect) throw ScriptError{"usage: expect WHAT ..."};
            return expect(c, a);
        }
        if (a.size() != 3) throw ScriptError{"usage: expect http PATH N"};
        const std::string path = pathArg(a[1]);
        const int want = int(numberArg(a[2], 0, 1e6, "N"));
        // Before the first `http` line there is no server, and the count is taken as 0, so `expect
        // http /a 0` passes.
        const int found = *server ? (*server)->hits(path) : 0;
        if (found != want)
            c.fail("http " + path + " asked " + std::to_string(want) + " times", std::to_string(found) + " times");
    });
}

}  // namespace platform
