#pragma once
// The problems found in one game text file (a level, the car catalogue), collected for the
// caller: each a line "<file>:<line>: <what>", at most kMaxErrorsPerFile of them and then one
// line saying that the rest are not listed. The checks ask full() and stop, so a file with
// thousands of faults costs no more time or memory than one with a few.

#include <cstddef>
#include <string>
#include <vector>

#include "content/format/line_format.h"

namespace content {

/// Most problems reported for one file.
inline constexpr size_t kMaxErrorsPerFile = 40;

class FileErrors {
  public:
    /// Appends to `out`; `source` names the file in every line.
    FileErrors(const std::string& source, std::vector<std::string>& out) : source_(source), out_(out) {}

    /// A problem at `line` (1-based) of the file.
    void at(int line, const std::string& what) { add(located(source_, line, what)); }
    /// A problem of the file as a whole ("<file>: <what>").
    void whole(const std::string& what) { add(source_ + ": " + what); }

    /// Problems found so far, the unlisted ones included.
    size_t count() const { return count_; }
    /// Whether the list is closed (its last line says the rest are not listed): further checks
    /// would only be counted.
    bool full() const { return count_ > kMaxErrorsPerFile; }

  private:
    void add(std::string line) {
        ++count_;
        if (count_ <= kMaxErrorsPerFile)
            out_.push_back(std::move(line));
        else if (count_ == kMaxErrorsPerFile + 1)
            out_.push_back(source_ + ": too many errors; the rest are not listed");
    }

    const std::string& source_;
    std::vector<std::string>& out_;
    size_t count_ = 0;
};

}  // namespace content
