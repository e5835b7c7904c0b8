/*
 * Carries one request to its end on the calling thread and follows redirects itself. runTransfer
 * loops over hops; runHop makes a fresh library client for each, gives it what is left of one
 * shared deadline, and records raw facts that runTransfer turns into a response or a named error.
 * TransferScope keeps the running client in the token's set, which is how cancel reaches it from
 * another thread.
 */
#include "platform/net/http_transfer.h"

#include <httplib.h>

#include <charconv>

#include "platform/net/http_url.h"

namespace platform {

using Clock = std::chrono::steady_clock;

// Registers a running library client with the token for the length of one hop.
class TransferScope {
  public:
    TransferScope(TransferCancel& token, httplib::Client& client) : token_(token), client_(client) {
        std::lock_guard lock(token_.mutex_);
        token_.running_.insert(&client_);
    }
    ~TransferScope() {
        std::lock_guard lock(token_.mutex_);
        token_.running_.erase(&client_);
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

  private:
    TransferCancel& token_;
    httplib::Client& client_;
};

void TransferCancel::cancel() {
    // The flag goes up before the lock is taken: a client registered after the loop below finds it
    // set in runHop and never sends. Holding the lock keeps each client alive while it is stopped,
    // because the scope's destructor needs the same lock.
    cancelled_ = true;
    std::lock_guard lock(mutex_);
    for (auto* client : running_) client->stop();
}

namespace {

// Other 3xx codes count as ordinary answers, so a 304 to an If-None-Match request reaches the
// caller.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpResponse failure(HttpError error, std::string detail) {
    HttpResponse out;
    out.error = error;
    out.detail = std::move(detail);
    return out;
}

// A declared length over the cap fails before a byte of the body is read.
bool declaredTooLarge(const httplib::Response& res, std::size_t cap) {
    if (!res.has_header("Content-Length")) return false;
    const auto text = res.get_header_value("Content-Length");
    unsigned long long length = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // A length that does not parse or overflows is not refused here; the count kept while
    // receiving still enforces the cap.
    return ec == std::errc() && length > cap;
}

// What one hop produced, before redirects are looked at.
struct Hop {
    bool sent = false;
    httplib::Error error = httplib::Error::Success;
    bool tooLarge = false;
    bool late = false;
    int status = 0;
    HttpHeaders headers;
    std::string body;
};

Hop runHop(const HttpUrl& url, HttpMethod method, const HttpRequest& request, const HttpHeaders& headers,
           Clock::time_point deadline, TransferCancel& cancel) {
    Hop hop;
    httplib::Client client(url.origin());
    // With a 10000 ms timeout and 4000 ms spent on earlier hops, this hop gets 6000 ms. The floor
    // of 1 ms keeps an expired deadline from giving a zero or negative timeout.
    const auto remaining =
        std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                 std::chrono::milliseconds(1));
    client.set_connection_timeout(remaining);
    client.set_read_timeout(remaining);
    client.set_write_timeout(remaining);
    client.set_follow_location(false);
    client.set_keep_alive(false);

    httplib::Request req;
    req.method = method == HttpMethod::Post ? "POST" : "GET";
    req.path = url.target;
    for (const auto& [name, value] : headers) req.headers.emplace(name, value);
    if (method == HttpMethod::Post) {
        req.body = request.body;
        req.set_header("Content-Type", request.contentType);
    }
    // Runs once the headers are in and before the body is read. Returning false aborts the send,
    // so a redirect normally ends with sent false and its status filled in.
    req.response_handler = [&](const httplib::Response& res) {
        hop.status = res.status;
        for (const auto& [name, value] : res.headers) hop.headers.emplace_back(name, value);
        // A redirect's own body is never wanted.
        if (isRedirect(res.status)) return false;
        hop.tooLarge = declaredTooLarge(res, request.maxBodyBytes);
        return !hop.tooLarge;
    };
    req.content_receiver = [&](const char* data, std::size_t size, uint64_t, uint64_t) {
        if (cancel.cancelled()) return false;
        // The assignment sets the flag and the negation makes the result false, which stops the
        // read. The clock is checked per chunk because the library's read timeout limits each
        // wait, not the whole body.
        if (Clock::now() > deadline) return !(hop.late = true);
        // A body of exactly maxBodyBytes passes; one more byte stops the transfer before that
        // chunk is stored.
        if (hop.body.size() + size > request.maxBodyBytes) return !(hop.tooLarge = true);
        hop.body.append(data, size);
        return true;
    };
    httplib::Response res;
    // Declared after the client so that it is destroyed first and the token never holds a dead
    // client.
    TransferScope scope(cancel, client);
    if (cancel.cancelled()) return hop;
    hop.sent = client.send(req, res, hop.error);
    return hop;
}

}  // namespace

HttpResponse runTransfer(const HttpRequest& request, TransferCancel& cancel) {
    const auto deadline = Clock::now() + request.timeout;
    auto url = parseHttpUrl(request.url);
    if (!url) return failure(HttpError::BadAddress, "not an http(s) address");
    HttpMethod method = request.method;
    HttpHeaders headers = request.headers;

    // The counter holds redirects already followed. With a limit of 3, a redirect is followed at
    // 0, 1 and 2 and refused at 3, so at most four requests go out.
    for (int redirects = 0;; ++redirects) {
        Hop hop = runHop(*url, method, request, headers, deadline, cancel);
        // Cancellation, size and lateness are tested before the library's error, since each of
        // them makes the send fail and would otherwise be reported as a plain connection error.
        if (cancel.cancelled()) return failure(HttpError::Connection, "cancelled");
        if (hop.tooLarge)
            return failure(HttpError::TooLarge,
                           "body over " + std::to_string(request.maxBodyBytes) + " bytes");
        const auto timedOut = [&] {
            return failure(HttpError::Timeout,
                           "no answer within " + std::to_string(request.timeout.count()) + " ms");
        };
        if (hop.late) return timedOut();
        const bool redirected = isRedirect(hop.status);
        if (!hop.sent && !redirected) {
            // The library's own timeouts are set to what is left, so a failure at the
            // deadline is the deadline.
            if (hop.error == httplib::Error::ConnectionTimeout ||
                Clock::now() + std::chrono::milliseconds(5) >= deadline)
                return timedOut();
            return failure(HttpError::Connection, httplib::to_string(hop.error));
        }

        if (redirected) {
            const auto it = std::find_if(hop.headers.begin(), hop.headers.end(),
                                         [](auto& h) { return sameHeaderName(h.first, "Location"); });
            if (it == hop.headers.end()) return failure(HttpError::BadAddress, "redirect without a Location");
            if (redirects == kMaxHttpRedirects)
                return failure(HttpError::TooManyRedirects,
                               "more than " + std::to_string(kMaxHttpRedirects) + " redirects");
            // Resolved against the address that sent the redirect, not the first one of the chain.
            auto next = resolveHttpUrl(*url, it->second);
            if (!next) return failure(HttpError::BadAddress, "redirect to a refused address");
            // 307 and 308 repeat the request as it was; the others continue as a plain GET.
            if (hop.status != 307 && hop.status != 308) method = HttpMethod::Get;
            // Credentials stay with the origin they were meant for.
            if (next->origin() != url->origin())
                std::erase_if(headers, [](auto& h) { return sameHeaderName(h.first, "Authorization"); });
            url = std::move(next);
            continue;
        }
        HttpResponse out;
        out.status = hop.status;
        out.headers = std::move(hop.headers);
        out.body = std::move(hop.body);
        out.finalUrl = url->text();
        out.redirects = redirects;
        return out;
    }
}

}  // namespace platform
