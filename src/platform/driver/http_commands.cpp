#include "http_commands.h"

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "platform/driver/scenario.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: http serve PATH FILE [TYPE] | http status PATH CODE | http delay PATH S | http clear";

struct Route {
    std::string body;
    std::string type = "application/octet-stream";
    int status = 200;
    double delaySeconds = 0;
};

std::string typeFor(const std::string& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},   {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".json", "application/json"},
        {".html", "text/html"},  {".txt", "text/plain"}, {".gif", "image/gif"},
    };
    const auto dot = file.rfind('.');
    auto it = dot == std::string::npos ? types.end() : types.find(file.substr(dot));
    return it == types.end() ? "application/octet-stream" : it->second;
}

/// The loopback server and what it answers; handlers run on httplib's threads, so the routes
/// are read under the lock and copied out.
class ScriptServer {
public:
    ScriptServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScriptServer() {
        if (!thread_.joinable()) return;
        // A stop before the server listens is lost, so wait until it does.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    bool ok() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void set(const std::string& path, const std::function<void(Route&)>& change) {
        std::lock_guard lock(mutex_);
        change(routes_[path]);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        routes_.clear();
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        Route route;
        {
            std::lock_guard lock(mutex_);
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            route = it->second;
        }
        if (route.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(route.delaySeconds));
        res.status = route.status;
        if (route.status == 200) res.set_content(route.body, route.type);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
};

std::string pathArg(const ScriptToken& t) {
    if (t.text.empty() || t.text[0] != '/') throw ScriptError{"http: the path \"" + t.text + "\" must start with /"};
    return t.text;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError{"http serve: cannot read \"" + file.string() + "\""};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void addHttpCommands(ScenarioRunner& runner) {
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
            std::string body = readFile(c.runner.scriptFolder() / a[2].text);
            const std::string type = a.size() == 4 ? a[3].text : typeFor(a[2].text);
            s.set(pathArg(a[1]), [&](Route& r) {
                r.body = std::move(body);
                r.type = type;
                r.status = 200;
            });
        } else if (verb == "status" && a.size() == 3) {
            const int code = int(numberArg(a[2], 100, 599, "CODE"));
            s.set(pathArg(a[1]), [code](Route& r) { r.status = code; });
        } else if (verb == "delay" && a.size() == 3) {
            const double seconds = numberArg(a[2], 0, 60, "S");
            s.set(pathArg(a[1]), [seconds](Route& r) { r.delaySeconds = seconds; });
        } else if (verb == "clear" && a.size() == 1) {
            s.clear();
        } else {
            throw ScriptError{kUsage};
        }
    });
}

}  // namespace platform
