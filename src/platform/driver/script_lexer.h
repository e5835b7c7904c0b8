#pragma once
// Splits one scenario line into tokens: spaces separate, "..." quotes a token (a text with
// spaces, or the empty text ""), \" and \\ escape inside quotes, # starts a comment.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

/// The line's tokens, or nullopt with `error` set for an unterminated quote.
std::optional<std::vector<ScriptToken>> lexScriptLine(const std::string& line, std::string& error);

/// A finite decimal number filling the whole text, or nullopt.
std::optional<double> parseScriptNumber(const std::string& text);

}  // namespace platform
