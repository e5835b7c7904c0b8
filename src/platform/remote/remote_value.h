#pragma once
// One remote setting's value as the servers carry it: a text, read back as a bool, a text or a
// number. Defaults (ints, bools, texts) are turned into the same text form, so a default and a
// server value read alike.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// Key to value text, as one fetch delivered them or as they are active.
using RemoteValues = std::map<std::string, std::string>;

/// A default as the game states it: a 32-bit int, a bool or a text.
using RemoteDefault = std::variant<int, bool, std::string>;

/// The text form of a default: "12", "true"/"false", or the text itself.
std::string remoteText(const RemoteDefault& value);

/// True for "true", "1", "yes", "on", "t", "y" in any case; false for every other text.
bool remoteBool(std::string_view text);

/// The number that is the whole of `text` (blanks around it allowed; "nan" and "inf" parse as
/// such); nullopt when the text is not a number.
std::optional<double> parseRemoteNumber(std::string_view text);

/// parseRemoteNumber(text), or 0 when the text is not a number.
double remoteDouble(std::string_view text);

/// Shortest text that reads back as `value`: 2 -> "2", 2.9 -> "2.9", -1.5 -> "-1.5".
std::string remoteNumberText(double value);

}  // namespace platform
