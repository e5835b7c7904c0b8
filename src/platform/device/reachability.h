#pragma once
// How the device reaches the internet, read from the machine's network interfaces. The game
// asks this before ad and settings requests; a settable override (for tests and the driver) is
// kept by the caller, which can parse it from text with parseReachability.

#include <sys/socket.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The three answers a phone gives: no network, mobile data, or Wi-Fi / wired.
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

/// One network interface as far as reachability cares.
struct NetworkInterface {
    std::string name;         ///< kernel name, e.g. "eth0", "wlan0", "wwan0", "lo"
    bool up = false;          ///< administratively up and with link (IFF_UP and IFF_RUNNING)
    bool loopback = false;    ///< IFF_LOOPBACK
    bool hasAddress = false;  ///< has an address for which countsAsNetworkAddress holds
};

/// True when an address shows a network answered: IPv4 or IPv6, not loopback (127/8, ::1) and
/// not link-local (169.254/16, fe80::/10, which hosts give themselves when nothing answered).
bool countsAsNetworkAddress(const sockaddr* address);

/// True for the names mobile-data modems get: ww* (wwan0, wwp0s20u4), ppp*, rmnet*.
bool isCarrierInterfaceName(std::string_view name);

/// ViaLocalNetwork if any up, non-loopback interface with an address has a non-carrier name;
/// else ViaCarrierData if a carrier-named one qualifies; else NotReachable. A local network
/// wins over carrier data, as on a phone with both Wi-Fi and mobile data on.
Reachability classifyInterfaces(std::span<const NetworkInterface> interfaces);

/// The machine's interfaces (getifaddrs), one entry per name; empty if they cannot be read.
std::vector<NetworkInterface> listNetworkInterfaces();

/// classifyInterfaces(listNetworkInterfaces()): NotReachable when nothing can be read.
Reachability detectReachability();

/// "none", "carrier" or "lan".
std::string_view reachabilityName(Reachability reachability);

/// The inverse of reachabilityName (case-insensitive); nullopt for any other text.
std::optional<Reachability> parseReachability(std::string_view text);

}  // namespace platform
