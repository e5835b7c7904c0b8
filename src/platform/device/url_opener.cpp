/*
 * Checks a web address, starts xdg-open on it through the launcher, and logs the outcome.
 * webAddressProblem tests the whole text first, then the scheme, and passes the part between "//"
 * and the path to hostProblem; the first rule broken supplies the message. openUrl puts the
 * address into log lines only in its escaped form, while the launcher gets it unchanged.
 */
#include "platform/device/url_opener.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <arpa/inet.h>

#include "platform/core/printable_text.h"

namespace platform {

namespace {

// Counts input bytes, not output: with each byte written as four characters, the text can reach
// 800 plus the dots.
constexpr std::size_t kLoggedBytes = 200;

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Host names as DNS and IDN use them (non-ASCII bytes are UTF-8 of an IDN). Shell and quoting
// characters never appear in a real host, so they mark a forged address.
bool isHostByte(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c >= 0x80;
}

bool isPort(std::string_view port) {
    int value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so the end check is what refuses "80a"; an empty
    // port or one too big for int sets ec, and 70000 parses but fails the range.
    return ec == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

std::optional<std::string> hostProblem(std::string_view authority) {
    // A "user:password@" part can dress an address up as another host ("https://bank.test@evil.test").
    if (authority.find('@') != std::string_view::npos) return "the address has user information";
    std::string_view host;
    std::string_view afterHost;
    if (!authority.empty() && authority.front() == '[') {
        // "[::1]:8080" splits into host "::1" and afterHost ":8080". The brackets are needed
        // because an unbracketed "::1" is cut at its first colon below and fails with an empty
        // host.
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return "the address has a bad host";
        host = authority.substr(1, close - 1);
        afterHost = authority.substr(close + 1);
        in6_addr parsed{};
        // inet_pton wants a terminated string, hence the copy. Empty brackets skip this test so
        // that they get the "no host" message.
        if (!host.empty() && inet_pton(AF_INET6, std::string(host).c_str(), &parsed) != 1)
            return "the address has a bad host";
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        afterHost = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
        if (!std::all_of(host.begin(), host.end(), isHostByte)) return "the address has a bad host";
    }
    if (host.empty()) return "the address has no host";
    if (afterHost.empty()) return std::nullopt;
    // The colon requires a port after it, so "example.test:" is refused, as is text directly after
    // a closing bracket.
    if (afterHost.front() != ':' || !isPort(afterHost.substr(1))) return "the address has a bad port";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> webAddressProblem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength)
        return "the address is longer than " + std::to_string(kMaxUrlLength) + " bytes";
    if (const auto problem = printableTextProblem(url)) return "the address contains " + *problem;
    for (const unsigned char c : url) {
        if (c == ' ') return "the address contains a space";
        // Browsers read '\' as '/', so it could move where the host ends.
        if (c == '\\') return "the address contains a backslash";
    }
    const auto colon = url.find(':');
    const std::string scheme = lowerCase(url.substr(0, colon));
    // The colon test catches a bare "http", whose scheme would match; it also ensures that colon +
    // 1 below is a real position.
    if (colon == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return "only http and https addresses are opened";
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "the address has no host";
    rest.remove_prefix(2);
    return hostProblem(rest.substr(0, rest.find_first_of("/?#")));
}

std::string escapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps c >> 4 within 0 to 15 for high bytes; a newline becomes \x0a. Since
    // a backslash is escaped too, a literal "\x0a" in the input stays distinguishable.
    for (const unsigned char c : text.substr(0, kLoggedBytes)) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    if (text.size() > kLoggedBytes) out += "...";
    return out;
}

bool openUrl(std::string_view url, Log& log, const Launcher& launch) {
    const std::string shown = "\"" + escapeForLog(url) + "\"";
    if (const auto problem = webAddressProblem(url)) {
        log.error("device: not opening " + shown + ": " + *problem);
        return false;
    }
    const LaunchResult result =
        launch ? launch({"xdg-open", std::string(url)}) : LaunchResult{false, "no launcher"};
    if (!result.started) {
        log.error("device: cannot start xdg-open for " + shown + ": " + result.error);
        return false;
    }
    log.info("device: opening " + shown);
    // True says only that the opener started; whether a page appeared is not known here.
    return true;
}

}  // namespace platform
