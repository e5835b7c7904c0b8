/*
 * Feeds short texts to the line format's helpers and compares what comes back. LineReader cuts a
 * text into numbered lines, splitLine cuts one line into words, parseNumber turns one word into a
 * number, and located puts the file and line in front of a message. Each is tested alone, so a
 * failure points at one of these steps.
 */
#include "content/format/line_format.h"

#include <gtest/gtest.h>

namespace content {
namespace {

// A line that does not split fails the test here, yet the helper returns an empty list, so the
// rest of the caller's table still runs.
std::vector<std::string> texts(std::string_view line) {
    std::string error;
    const auto words = splitLine(line, error);
    EXPECT_TRUE(words) << line;
    std::vector<std::string> out;
    if (words)
        for (const Word& w : *words) out.push_back(w.text);
    return out;
}

TEST(LineFormat, SplitsWordsQuotesAndComments) {
    using Texts = std::vector<std::string>;
    // Outside quotes a '#' ends the line even when glued to a word. A quote opens only at the
    // start of a word, so x"y" keeps both marks.
    const struct {
        std::string_view line;
        Texts words;
    } cases[] = {
        {"", {}},
        {"   \t\r", {}},
        {"# only a comment", {}},
        {"cone 1 2", {"cone", "1", "2"}},
        {"  cone\t1   2\r", {"cone", "1", "2"}},
        {"cone 1 2 # trailing", {"cone", "1", "2"}},
        {"cone 1 2#glued", {"cone", "1", "2"}},
        {"say \"a # b\" \"\"", {"say", "a # b", ""}},
        {R"(say "q \"x\" \\ \n")", {"say", R"(q "x" \ \n)"}},
        {"say x\"y\"", {"say", "x\"y\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.line), c.words) << c.line;

    std::string error;
    const auto words = splitLine("say \"\" x", error);
    ASSERT_TRUE(words);
    // Both an empty word and its quotes survive: the flag tells "" from a bare word.
    EXPECT_TRUE((*words)[1].quoted);
    EXPECT_FALSE((*words)[2].quoted);
}

TEST(LineFormat, AnOpenQuoteIsAnError) {
    // In the second text the last quote is escaped, so it does not close the word.
    for (std::string_view line : {"say \"open", "say \"ends in escape\\\"", "\""}) {
        std::string error;
        EXPECT_FALSE(splitLine(line, error)) << line;
        EXPECT_EQ(error, "unterminated quote");
    }
}

TEST(LineFormat, NumbersAreWholeFiniteDecimals) {
    for (std::string_view good : {"0", "-2.5", "+3", "1e3", "0.000001", ".5", "12."}) {
        EXPECT_TRUE(parseNumber<float>(good)) << good;
        EXPECT_TRUE(parseNumber<double>(good)) << good;
    }
    for (std::string_view bad : {"", "+", "-", "+-1", "++1", "1,5", "3 ", " 3", "1.2.3", "0x10", "nan", "inf", "-inf",
                                 "1e", "12abc"}) {
        EXPECT_FALSE(parseNumber<float>(bad)) << bad;
        EXPECT_FALSE(parseNumber<double>(bad)) << bad;
    }
    EXPECT_EQ(parseNumber<double>("-2.5"), -2.5);
    // Beyond float's range is refused for float only; each type rounds the text once.
    EXPECT_FALSE(parseNumber<float>("1e39"));
    EXPECT_EQ(parseNumber<double>("1e39"), 1e39);
    EXPECT_FALSE(parseNumber<double>("1e400"));
    EXPECT_EQ(parseNumber<float>("0.1"), 0.1f);
}

TEST(LineFormat, LinesAreNumberedFromOneAndProblemsNameThem) {
    LineReader reader("a\n\nb\r\nc");
    std::vector<std::pair<int, std::string>> seen;
    for (std::string_view line; reader.next(line);) seen.emplace_back(reader.line(), std::string(line));
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, ""}, {3, "b\r"}, {4, "c"}}));

    LineReader ended("a\n");
    std::string_view line;
    EXPECT_TRUE(ended.next(line));
    // The text after the final newline counts as one more, empty line.
    EXPECT_TRUE(ended.next(line));
    EXPECT_EQ(ended.line(), 2);
    EXPECT_FALSE(ended.next(line));

    EXPECT_EQ(located("t.lvl", 7, "unknown element 'tree'"), "t.lvl:7: unknown element 'tree'");
}

}  // namespace
}  // namespace content
