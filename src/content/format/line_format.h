#pragma once
// The one line format of the game's text files (levels, the car catalogue, driver scripts):
// words separated by spaces or tabs, "..." quotes a word (a text with spaces, or the empty text
// ""), \" and \\ escape inside quotes, and # outside quotes starts a comment to the end of the
// line. Problems are reported as "file:line: message". Needs nothing but the standard library.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// One word of a line as written: quotes and escapes removed.
struct Word {
    std::string text;
    bool quoted = false;  ///< written in quotes (so "" is a word, and a quoted "#" is text)
};

/// The words of `line` (no '\n'; a trailing '\r' is a separator); empty for a blank or comment
/// line. nullopt with `error` set to "unterminated quote" when a quote is not closed.
std::optional<std::vector<Word>> splitLine(std::string_view line, std::string& error);

/// A finite number filling the whole of `text`: optional sign, digits, decimal point, exponent.
/// nullopt for anything else, for infinities and NaN, and for values beyond the type's range.
/// T is float or double; each is rounded once, from the decimal text.
template <typename T>
std::optional<T> parseNumber(std::string_view text);

/// "source:line: what", the form of every problem found in a file.
std::string located(const std::string& source, int line, const std::string& what);

/// Hands out a text's lines one at a time, numbered from 1.
class LineReader {
public:
    /// `text` must outlive the reader.
    explicit LineReader(std::string_view text) : text_(text) {}

    /// The next line, without its '\n'; false once the text is used up. A text that ends with
    /// '\n' has an empty last line, as the file's line count says.
    bool next(std::string_view& line);
    /// Number of the line the last next() gave, from 1; 0 before the first.
    int line() const { return line_; }

private:
    std::string_view text_;
    size_t at_ = 0;
    int line_ = 0;
};

}  // namespace content
