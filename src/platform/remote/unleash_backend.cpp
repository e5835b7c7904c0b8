/*
 * Builds the GET request from the settings and sorts the response into a transport error, an
 * unchanged set, a bad status or a body to parse. A good answer carries a tag that, passed to the
 * next fetch, makes that request conditional.
 */
#include "unleash_backend.h"

#include "platform/remote/unleash_answer.h"

namespace platform {

std::string UnleashBackend::configurationProblem() const {
    const std::string& a = settings_.address;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and a case-sensitive one.
    if (a.rfind("http://", 0) != 0 && a.rfind("https://", 0) != 0)
        return "the address \"" + a + "\" is not an http:// or https:// address";
    if (settings_.token.empty()) return "no token";
    return {};
}

void UnleashBackend::fetch(const std::string& etag, Done done) {
    HttpRequest request;
    std::string base = settings_.address;
    while (!base.empty() && base.back() == '/') base.pop_back();
    request.url = base + "/api/frontend?appName=" + settings_.appName;
    request.headers.push_back({"Authorization", settings_.token});
    request.headers.push_back({"Accept", "application/json"});
    if (!etag.empty()) request.headers.push_back({"If-None-Match", etag});
    request.timeout = settings_.timeout;
    request.maxBodyBytes = settings_.maxBodyBytes;
    // The callback owns its copy of the tag and the completion and does not capture this, so it
    // touches no backend member when the response arrives later.
    client_->send(std::move(request), [etag, done = std::move(done)](const HttpResponse& response) {
        BackendAnswer answer;
        if (response.error != HttpError::None) {
            answer.error = std::string(httpErrorName(response.error));
        } else if (response.status == 304) {
            // A 304 has no body to parse; unchanged tells the caller that the empty values do not
            // mean an empty set.
            answer.ok = answer.unchanged = true;
        } else if (response.status != 200) {
            answer.error = "HTTP status " + std::to_string(response.status);
        } else {
            answer = readUnleashToggles(response.body);
        }
        if (answer.ok) answer.etag = response.header("ETag");
        // When a 304 omits the tag, the one that was sent still describes the set and is handed
        // back.
        if (answer.unchanged && answer.etag.empty()) answer.etag = etag;
        done(std::move(answer));
    });
}

}  // namespace platform
