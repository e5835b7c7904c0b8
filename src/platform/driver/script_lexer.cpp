/*
 * Cuts a script line into tokens in one left-to-right pass and turns token text into numbers,
 * keeping no state between calls.
 */
#include "script_lexer.h"

#include <cmath>
#include <cstdlib>

namespace platform {

std::optional<std::vector<ScriptToken>> lexScriptLine(const std::string& line, std::string& error) {
    std::vector<ScriptToken> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # counts only where a token would begin: a#b is one token, while a #b gives just a.
        if (c == '#') break;
        ScriptToken tok;
        if (c == '"') {
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it stands.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
                tok.text.push_back(d);
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok.text.push_back(line[i++]);
        }
        out.push_back(std::move(tok));
    }
    return out;
}

std::optional<double> parseScriptNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so 12px fails the end check; 1e999
    // overflows to infinity and fails the finite check.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace platform
