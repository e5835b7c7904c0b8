#pragma once
// Opening a web address in the user's browser. Addresses come from remote settings and build
// settings, so they are treated as untrusted: only plain http(s) addresses pass, and the one that
// passes reaches the desktop's opener as a single argument, never through a shell.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/device/process_launcher.h"

namespace platform {

/// Longest address accepted, in bytes.
inline constexpr std::size_t kMaxUrlLength = 4096;

/// Why `url` would be refused, or nullopt if it is acceptable: the scheme must be http or https
/// (any case) followed by "//" and a non-empty host (a name, IPv4, or a valid IPv6 literal in
/// brackets), optionally ":" and a port from 1 to 65535, and no user information ("user@");
/// the whole address well-formed UTF-8 without control (C0, DEL, C1) or bidirectional formatting
/// characters, spaces or backslashes; at most kMaxUrlLength bytes.
std::optional<std::string> webAddressProblem(std::string_view url);

/// `text` made safe for one log line: printable ASCII kept, `"` and `\` and every other byte
/// written as \xNN, cut after 200 bytes with "...".
std::string escapeForLog(std::string_view text);

/// Opens `url` with `xdg-open <url>` through `launch`. Returns true when the opener started.
/// A refused address or a failed start writes one error line (the address escaped) and returns
/// false; the launcher is then not called or its failure is reported.
bool openUrl(std::string_view url, Log& log, const Launcher& launch = spawnProcess);

}  // namespace platform
