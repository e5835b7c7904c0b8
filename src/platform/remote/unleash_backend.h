#pragma once
// The backend for a studio's own Unleash server, read through its Frontend API with a frontend
// token: GET <address>/api/frontend, with If-None-Match when the last answer carried a tag, so
// an unchanged set costs a 304. Transfers run on the HTTP client's workers; the answer arrives
// on the main thread. The token goes only into the Authorization header, never into a log line.

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/remote/remote_backend.h"

namespace platform {

struct UnleashSettings {
    std::string address;                      ///< the server's base address: http(s)://host[:port][/prefix]
    std::string token;                        ///< a frontend API token
    std::string appName = "carpark";          ///< sent as ?appName=
    std::chrono::milliseconds timeout{5000};  ///< one fetch, connect to last byte
    std::size_t maxBodyBytes = 1u << 20;      ///< a larger answer fails the fetch
};

class UnleashBackend : public RemoteBackend {
  public:
    /// Sends through `client` (shared: the engine's other users of HTTP may hold it too).
    UnleashBackend(UnleashSettings settings, std::shared_ptr<HttpClient> client)
        : settings_(std::move(settings)), client_(std::move(client)) {}

    std::string name() const override { return "unleash"; }
    std::string configurationProblem() const override;
    void fetch(const std::string& etag, Done done) override;

  private:
    UnleashSettings settings_;
    std::shared_ptr<HttpClient> client_;
};

}  // namespace platform
