#pragma once
// The addresses the network layer accepts: http and https URLs with a host, no user name or
// password. Redirect targets are resolved against the address that sent them and checked again.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpUrl {
    std::string scheme;  ///< "http" or "https"
    std::string host;    ///< a name or IPv4 address, or an IPv6 address in brackets ("[::1]")
    int port = 0;        ///< 1..65535; the scheme's default when the URL names none
    std::string target;  ///< path and query, always starting with '/'; the fragment is dropped

    /// "scheme://host:port", the form the transfer library connects to.
    std::string origin() const;
    /// The whole address with its query left out: safe to write to a log.
    std::string forLog() const;
    /// "scheme://host:port/target".
    std::string text() const;
};

/// Parses an absolute URL; nullopt for any other scheme, a missing or malformed host or port,
/// credentials in the address, or whitespace and control characters.
std::optional<HttpUrl> parseHttpUrl(std::string_view text);

/// Resolves a Location header against `base`: absolute, scheme-relative ("//host/x"),
/// absolute-path ("/x") or relative ("x") forms; nullopt when the result is not an accepted URL.
std::optional<HttpUrl> resolveHttpUrl(const HttpUrl& base, std::string_view location);

}  // namespace platform
