/*
 * Checks how a set of network interfaces becomes one of three answers: not reachable, carrier data
 * or local network. The rules are tested apart from the machine first, with hand-made interface
 * lists, names and socket addresses. One test then reads the real interfaces and requires the live
 * answer to equal the classifier's result for that list. The last test pins the text names of the
 * answers and how strictly they are parsed.
 */
#include "platform/device/reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The flags are positional: link up, loopback, has an address. This helper gives the combination
// that counts as usable, leaving the name to decide between carrier and local.
NetworkInterface up(const char* name) {
    return {name, true, false, true};
}

TEST(Reachability, ClassifiesInterfaceSets) {
    // An interface needs its link up, an address and no loopback flag before its name matters.
    // Among the usable ones a local network wins wherever it stands in the list: rmnet0 comes
    // before wlan0 in one row and still loses.
    const struct {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        Reachability want;
    } cases[] = {
        {"nothing", {}, Reachability::NotReachable},
        {"loopback only", {{"lo", true, true, true}}, Reachability::NotReachable},
        {"wired", {{"lo", true, true, true}, up("eth0")}, Reachability::ViaLocalNetwork},
        {"wifi", {up("wlan0")}, Reachability::ViaLocalNetwork},
        {"link down", {{"eth0", false, false, true}}, Reachability::NotReachable},
        {"no address", {{"eth0", true, false, false}}, Reachability::NotReachable},
        {"modem", {up("wwan0")}, Reachability::ViaCarrierData},
        {"dial-up", {up("ppp0")}, Reachability::ViaCarrierData},
        {"phone modem", {up("rmnet_data0")}, Reachability::ViaCarrierData},
        {"wifi beats mobile data", {up("rmnet0"), up("wlan0")}, Reachability::ViaLocalNetwork},
        {"wifi down, mobile data up",
         {{"wlan0", false, false, true}, up("wwan0")},
         Reachability::ViaCarrierData},
        {"modem without address", {{"wwan0", true, false, false}}, Reachability::NotReachable},
        {"loopback flag wins over name", {{"eth9", true, true, true}}, Reachability::NotReachable},
    };
    for (const auto& c : cases) EXPECT_EQ(classifyInterfaces(c.interfaces), c.want) << c.what;
}

TEST(Reachability, CarrierNamesArePrefixes) {
    // The name ww0 shows that two letters are enough for that family, while ppp and rmnet need
    // their longer prefixes.
    for (const char* name : {"wwan0", "wwp0s20u4", "ww0", "ppp0", "ppp12", "rmnet0", "rmnet_data3"})
        EXPECT_TRUE(isCarrierInterfaceName(name)) << name;
    // xwwan0 and br-ppp0 contain a carrier name but do not start with it, so a substring search
    // would wrongly accept them. The empty name, w and pp are shorter than the prefixes and must
    // be handled without reading past their end.
    for (const char* name : {"eth0", "wlan0", "enp3s0", "xwwan0", "lo", "", "pp", "w", "br-ppp0"})
        EXPECT_FALSE(isCarrierInterfaceName(name)) << name;
}

TEST(Reachability, SelfAssignedAndLoopbackAddressesDoNotCount) {
    const struct {
        const char* address;
        bool counts;
    } cases[] = {
        {"10.0.0.2", true},   {"192.168.1.20", true}, {"169.254.10.1", false}, {"127.0.0.1", false},
        {"127.3.2.1", false}, {"2001:db8::1", true},  {"fe80::1", false},      {"febf::1", false},
        {"fec0::1", true},    {"::1", false},
    };
    for (const auto& c : cases) {
        // sockaddr_storage is large and aligned enough for either family, and zeroing it leaves
        // the port and scope fields defined.
        sockaddr_storage storage{};
        // A colon occurs in the IPv6 texts and in none of the IPv4 ones, so it picks the family.
        if (std::strchr(c.address, ':') != nullptr) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            v6->sin6_family = AF_INET6;
            // inet_pton returns 1 on success and 0 for malformed text, so a typo in the table
            // stops the test instead of classifying an all-zero address.
            ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1);
        } else {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            v4->sin_family = AF_INET;
            ASSERT_EQ(inet_pton(AF_INET, c.address, &v4->sin_addr), 1);
        }
        EXPECT_EQ(countsAsNetworkAddress(reinterpret_cast<const sockaddr*>(&storage)), c.counts) << c.address;
    }
    sockaddr_storage other{};
    other.ss_family = AF_UNIX;
    EXPECT_FALSE(countsAsNetworkAddress(reinterpret_cast<const sockaddr*>(&other)));
    // The system's interface list can hold entries with a null address pointer, so null has to be
    // an ordinary "does not count".
    EXPECT_FALSE(countsAsNetworkAddress(nullptr));
}

TEST(Reachability, ReadsThisMachinesInterfaces) {
    const std::vector<NetworkInterface> interfaces = listNetworkInterfaces();
    // Every Linux machine has the loopback interface; it must be seen as such and not count.
    const auto lo =
        std::find_if(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.name == "lo"; });
    // This has to stop the test, since the next lines dereference the iterator.
    ASSERT_NE(lo, interfaces.end());
    EXPECT_TRUE(lo->loopback);
    EXPECT_FALSE(lo->hasAddress);
    // One entry per interface, however many addresses it has.
    for (const auto& i : interfaces)
        EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(),
                                [&](const auto& j) { return j.name == i.name; }),
                  1);
    // This holds as long as no interface changes state between the two calls.
    EXPECT_EQ(detectReachability(), classifyInterfaces(interfaces));
}

TEST(Reachability, NamesRoundTripAndOtherTextIsRejected) {
    for (Reachability r :
         {Reachability::NotReachable, Reachability::ViaCarrierData, Reachability::ViaLocalNetwork})
        EXPECT_EQ(parseReachability(reachabilityName(r)), r);
    // The round trip above would pass with any distinct names, so the exact words are pinned
    // separately.
    EXPECT_EQ(reachabilityName(Reachability::NotReachable), "none");
    EXPECT_EQ(reachabilityName(Reachability::ViaCarrierData), "carrier");
    EXPECT_EQ(reachabilityName(Reachability::ViaLocalNetwork), "lan");
    EXPECT_EQ(parseReachability("LAN"), Reachability::ViaLocalNetwork);
    // Letter case is ignored but nothing else is: spaces are not trimmed, shortened or lengthened
    // names do not match, and a number is not taken as an enum value.
    for (const char* text : {"", "wifi", " lan", "lan ", "carrie", "nonex", "2"})
        EXPECT_EQ(parseReachability(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace platform
