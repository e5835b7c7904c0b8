/*
 * Breaks text into lines, lines into words and words into numbers for the readers of the game's
 * text files. LineReader hands out views into the text, splitLine copies the words out of one such
 * line, and parseNumber accepts a word only if all of it is a number.
 */
#include "content/format/line_format.h"

#include <charconv>
#include <cmath>

namespace content {

namespace {

// Counting '\r' as a separator lets files with Windows line ends read the same.
bool separates(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::vector<Word>> splitLine(std::string_view line, std::string& error) {
    std::vector<Word> out;
    size_t i = 0;
    while (i < line.size()) {
        if (separates(line[i])) {
            ++i;
            continue;
        }
        // Bare words stop at # too, so ab#c gives the word ab and a comment.
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as text.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.text.push_back(c);
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !separates(line[i]) && line[i] != '#') word.text.push_back(line[i++]);
        }
        out.push_back(std::move(word));
    }
    return out;
}

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    // from_chars takes no leading plus, so one was skipped above; this refuses a second sign, as
    // in ++5 or +-5.
    if (begin == end || *begin == '+' || (*begin == '-' && begin != text.data())) return std::nullopt;
    T value{};
    auto [stop, ec] = std::from_chars(begin, end, value);
    // Comparing stop with end refuses 12abc; isfinite is needed because from_chars accepts inf and
    // nan.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The template's body is visible only in this file, so another type needs its own line here to
// link.
template std::optional<float> parseNumber<float>(std::string_view);
template std::optional<double> parseNumber<double>(std::string_view);

std::string located(const std::string& source, int line, const std::string& what) {
    return source + ":" + std::to_string(line) + ": " + what;
}

bool LineReader::next(std::string_view& line) {
    if (at_ > text_.size()) return false;
    size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(at_, end - at_);
    // Stepping past the end makes the next call return false, while "a\n" still yields "a" and
    // then an empty line.
    at_ = end + 1;
    ++line_;
    return true;
}

}  // namespace content
