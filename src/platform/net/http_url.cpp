/*
 * Turns address text into a checked HttpUrl and back. parseHttpUrl cuts the text into scheme,
 * authority and target and lets parseAuthority check host and port. resolveHttpUrl sends absolute
 * and scheme-relative locations through the same parser, and builds the other forms by replacing
 * the target of the base address.
 */
#include "platform/net/http_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool hasBadChar(std::string_view text) {
    // The cast makes bytes above 0x7f large instead of negative, so they are not mistaken for
    // control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

int defaultPort(std::string_view scheme) {
    return scheme == "https" ? 443 : 80;
}

// Splits "host[:port]" (or "[v6][:port]") into its parts; false when either is malformed.
bool parseAuthority(std::string_view authority, std::string_view scheme, HttpUrl& url) {
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // The brackets stay in the host, so origin can append ":port" without ambiguity.
        host = authority.substr(0, close + 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return false;
            port = rest.substr(1);
        }
        const auto inner = host.substr(1, host.size() - 2);
        if (inner.empty() || !std::all_of(inner.begin(), inner.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return false;
    } else {
        const auto colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        // An IPv6 address without brackets fails here: "::1" splits at its last colon and leaves
        // ":" as the host.
        if (host.empty() || !std::all_of(host.begin(), host.end(), isHostChar)) return false;
    }
    url.port = defaultPort(scheme);
    // Refuses "host:", whose empty port would otherwise pass as no port given.
    if (authority.ends_with(':')) return false;
    if (!port.empty()) {
        int value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end check refuses trailing text, as in "80x".
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return false;
        url.port = value;
    }
    url.host = std::string(host);
    return true;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view withoutFragment(std::string_view text) {
    // Without a '#', find gives npos, the largest value, so min keeps the full length.
    return text.substr(0, std::min(text.size(), text.find('#')));
}

}  // namespace

std::string HttpUrl::origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::string HttpUrl::text() const {
    return origin() + target;
}

std::string HttpUrl::forLog() const {
    return origin() + target.substr(0, target.find('?'));
}

std::optional<HttpUrl> parseHttpUrl(std::string_view text) {
    if (text.empty() || hasBadChar(text)) return std::nullopt;
    const auto sep = text.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    HttpUrl url;
    url.scheme = lower(text.substr(0, sep));
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
    const auto rest = withoutFragment(text.substr(sep + 3));
    const auto slash = std::min(rest.find('/'), rest.find('?'));
    if (!parseAuthority(rest.substr(0, slash), url.scheme, url)) return std::nullopt;
    url.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (url.target.starts_with('?')) url.target.insert(0, "/");
    return url;
}

std::optional<HttpUrl> resolveHttpUrl(const HttpUrl& base, std::string_view location) {
    location = withoutFragment(location);
    if (location.empty() || hasBadChar(location)) return std::nullopt;
    if (location.find("://") != std::string_view::npos && location.find("://") < location.find_first_of("/?"))
        return parseHttpUrl(location);
    if (location.starts_with("//")) return parseHttpUrl(base.scheme + ":" + std::string(location));
    HttpUrl url = base;
    if (location.starts_with('/')) {
        url.target = std::string(location);
    } else {
        const auto path = base.target.substr(0, base.target.find('?'));
        // The last path segment gives way to the location: base "/a/b?q=1" with "c" gives "/a/c".
        url.target = path.substr(0, path.rfind('/') + 1) + std::string(location);
    }
    // Anything that is not a path here ("mailto:x", "ftp:x") is a scheme we do not follow.
    const auto colon = location.find(':');
    // A colon after the first slash is allowed, so "a/b:c" passes while "mailto:x" is refused.
    if (colon != std::string_view::npos && colon < location.find_first_of("/?")) return std::nullopt;
    return url;
}

}  // namespace platform
