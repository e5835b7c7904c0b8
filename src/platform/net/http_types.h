#pragma once
// What a request asks for and what comes back. Plain data, copied between the caller's thread,
// the worker that runs the transfer and the main thread that receives the result.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Header name and value pairs in sending (or receiving) order; names compare case-insensitively.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

/// Why a transfer produced no response. A response with any status (404, 500) is not an error.
enum class HttpError {
    None,              ///< a response arrived; read its status
    Timeout,           ///< the whole transfer, redirects included, outlasted `HttpRequest::timeout`
    TooLarge,          ///< the body passed `HttpRequest::maxBodyBytes`; the rest was not read
    TooManyRedirects,  ///< a fourth redirect was asked for
    BadAddress,        ///< not an http or https URL (or a redirect to one that is not)
    Connection,        ///< no connection, TLS refused, or the peer closed mid-transfer
};

/// True when two header names are the same, ignoring ASCII case.
bool sameHeaderName(std::string_view a, std::string_view b);

/// The error's name as it appears in log lines: "timeout", "too large", ... ("none" for None).
std::string_view httpErrorName(HttpError error);

/// The longest redirect chain that is followed; each hop is checked like the first address.
inline constexpr int kMaxHttpRedirects = 3;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;      ///< http:// or https:// with a host; anything else is BadAddress
    HttpHeaders headers;  ///< sent as given (If-None-Match, Authorization, ...)
    std::string body;     ///< POST only
    std::string contentType = "application/json";  ///< POST only
    /// Whole transfer, from the first connect to the last body byte, redirects included.
    std::chrono::milliseconds timeout{10000};
    /// Largest response body accepted, bytes (after decompression); more fails as TooLarge.
    std::size_t maxBodyBytes = 8u << 20;
};

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string detail;   ///< what went wrong in words, for the log; empty when error is None
    int status = 0;       ///< HTTP status of the last hop; 0 when error is not None
    HttpHeaders headers;  ///< response headers of the last hop (ETag, Last-Modified, ...)
    std::string body;
    std::string finalUrl;  ///< the address that answered, after redirects
    int redirects = 0;     ///< redirects followed, 0..kMaxHttpRedirects

    /// True when a response arrived with a 2xx status.
    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    /// The first header called `name` (any case), or "" when there is none.
    std::string header(std::string_view name) const;
};

}  // namespace platform
