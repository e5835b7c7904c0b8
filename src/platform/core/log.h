#pragma once
// The debug log: information and error lines go to stderr, to a log file under the data folder,
// and into an in-memory list of the recent lines that tests and the driver read back. A line
// identical to the one before (same level, same text) is not written again: it is counted, and the
// count is written once a different line comes or the log closes. The file is rotated by size.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    int repeats = 1;  ///< times the line came in a row, 1 or more
};

class Log {
  public:
    /// Lines kept in memory; older ones are dropped first.
    static constexpr size_t kKeptLines = 2000;
    /// Size in bytes at which the file is renamed to "<file>.1" (replacing an older one) and begun anew.
    static constexpr std::uintmax_t kFileLimit = 1 << 20;

    /// A log with no file; `echo` = false keeps stderr quiet (unit tests).
    explicit Log(bool echo = true);
    /// Appends to `file` as well (created with its folder if missing), rotating it at `fileLimit` bytes.
    Log(const std::filesystem::path& file, bool echo, std::uintmax_t fileLimit = kFileLimit);
    /// Writes the count of a line still repeating.
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void error(std::string_view text);

    /// The last kKeptLines distinct lines in a row written since the last `clear()`, oldest first.
    const std::deque<LogLine>& lines() const { return lines_; }
    /// True when a kept line contains `fragment`.
    bool contains(std::string_view fragment) const;
    /// Forgets the kept lines (the file and stderr are not affected).
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

  private:
    void write(LogLevel level, std::string_view text);
    // Writes one formatted line to stderr and the file, rotating the file when it is full.
    void emit(std::string_view line);
    void flushRepeats();
    void rotate();

    bool echo_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::uintmax_t fileLimit_ = kFileLimit;
    std::uintmax_t fileBytes_ = 0;
    std::deque<LogLine> lines_;
    LogLevel lastLevel_ = LogLevel::Info;
    std::string lastText_;  // the line last written out
    bool anyWritten_ = false;
    int unwrittenRepeats_ = 0;  // repeats of lastText_ not yet reported
};

}  // namespace platform
