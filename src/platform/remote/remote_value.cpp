/*
 * Turns typed defaults into the text form that settings share, and reads such text back as a bool
 * or a number. Text that does not fit gives false, nullopt or 0 instead of an exception.
 */
#include "remote_value.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform {

std::string remoteText(const RemoteDefault& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::get<std::string>(value);
}

bool remoteBool(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kTrue = {"true", "1", "yes", "on", "t", "y"};
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

std::optional<double> parseRemoteNumber(std::string_view text) {
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod leaves end at begin when it converts nothing, so "" and "abc" stop here instead of
    // passing as 0.
    if (end == begin) return std::nullopt;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Leftover characters reject the text: "12 " gives 12, "12px" gives nullopt.
    if (*end) return std::nullopt;
    return v;
}

double remoteDouble(std::string_view text) {
    return parseRemoteNumber(text).value_or(0.0);
}

std::string remoteNumberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so it fits.
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

}  // namespace platform
