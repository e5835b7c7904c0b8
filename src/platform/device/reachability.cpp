/*
 * Works out how the machine is connected by folding the getifaddrs entries into one record per
 * interface name and then classifying those records. The classification works only on the records
 * it is given, so it can be run on made-up interfaces. Nothing is cached here: each detection
 * reads the interface list again. The names at the end turn the result into text and back.
 */
#include "platform/device/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 0x7f can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool countsAsNetworkAddress(const sockaddr* address) {
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) {
        const std::uint32_t host = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (host >> 24) != 127u && (host >> 16) != 0xa9feu;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        // A /10 prefix covers the first byte and the top two bits of the second, so fe80 to febf
        // match and fec0 does not.
        const bool linkLocal = v6.s6_addr[0] == 0xfe && (v6.s6_addr[1] & 0xc0) == 0x80;
        return !linkLocal && !IN6_IS_ADDR_LOOPBACK(&v6);
    }
    // Entries of other families, such as the link-level one, carry no IP address and don't count.
    return false;
}

bool isCarrierInterfaceName(std::string_view name) {
    // "ww" covers the kernel's wwan0 and systemd's predictable wwp0s20f0u6 alike.
    return startsWith(name, "ww") || startsWith(name, "ppp") || startsWith(name, "rmnet");
}

Reachability classifyInterfaces(std::span<const NetworkInterface> interfaces) {
    bool carrier = false;
    for (const NetworkInterface& interface : interfaces) {
        if (!interface.up || interface.loopback || !interface.hasAddress) continue;
        // A local network settles the answer at once, while a carrier is only remembered because a
        // later entry may still beat it: wwan0 followed by wlan0, both usable, gives
        // ViaLocalNetwork.
        if (!isCarrierInterfaceName(interface.name)) return Reachability::ViaLocalNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierData : Reachability::NotReachable;
}

std::vector<NetworkInterface> listNetworkInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    // getifaddrs gives one entry per address (and one for the link itself): merge them by name.
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr) continue;
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const NetworkInterface& i) { return i.name == entry->ifa_name; });
        if (found == interfaces.end()) {
            interfaces.push_back({entry->ifa_name});
            // push_back may move the elements, so the iterator is taken anew.
            found = interfaces.end() - 1;
        }
        found->up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        found->loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        found->hasAddress = found->hasAddress || countsAsNetworkAddress(entry->ifa_addr);
    }
    // The records hold their own copies of the names, so the list can be freed before they are
    // returned.
    freeifaddrs(list);
    return interfaces;
}

Reachability detectReachability() {
    const std::vector<NetworkInterface> interfaces = listNetworkInterfaces();
    return classifyInterfaces(interfaces);
}

std::string_view reachabilityName(Reachability reachability) {
    switch (reachability) {
        case Reachability::ViaCarrierData:
            return "carrier";
        case Reachability::ViaLocalNetwork:
            return "lan";
        case Reachability::NotReachable:
            break;
    }
    return "none";
}

std::optional<Reachability> parseReachability(std::string_view text) {
    // Comparing with reachabilityName keeps one spelling for both directions; "LAN" gives
    // ViaLocalNetwork, while "lan " with a trailing space gives nullopt.
    for (Reachability r :
         {Reachability::NotReachable, Reachability::ViaCarrierData, Reachability::ViaLocalNetwork})
        if (equalsIgnoringCase(text, reachabilityName(r))) return r;
    return std::nullopt;
}

}  // namespace platform
