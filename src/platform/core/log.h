#pragma once
// The debug log: information and error lines go to stderr, to a log file under the data folder,
// and into an in-memory list that tests and the driver read back.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// A log with no file; `echo` = false keeps stderr quiet (unit tests).
    explicit Log(bool echo = true);
    /// Appends to `file` as well (created with its folder if missing).
    Log(const std::filesystem::path& file, bool echo);

    void info(std::string_view text);
    void error(std::string_view text);

    /// Every line written since the last `clear()`, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when a line since the last `clear()` contains `fragment`.
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    void write(LogLevel level, std::string_view text);

    bool echo_;
    std::ofstream file_;
    std::vector<LogLine> lines_;
};

}  // namespace platform
