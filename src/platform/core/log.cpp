/*
 * Sends each line two ways, to an in-memory list and to stderr plus a file, folding repeats
 * separately for each. Both public calls go through write, which updates the list first and then
 * either counts a repeat or emits the line; emit tracks the file's size and starts rotation.
 */
#include "log.h"

#include <iostream>

namespace platform {

namespace {

const char* tagOf(LogLevel level) {
    return level == LogLevel::Info ? "[info] " : "[error] ";
}

}  // namespace

Log::Log(bool echo) : echo_(echo) {}

Log::Log(const std::filesystem::path& file, bool echo, std::uintmax_t fileLimit)
    : echo_(echo), path_(file), fileLimit_(fileLimit) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    file_.open(file, std::ios::app);
    if (!file_) write(LogLevel::Error, "cannot open the log file " + file.string());
    // Measured after opening in append mode, so text left from an earlier run counts towards the
    // limit; an unreadable size counts as 0.
    const auto size = std::filesystem::file_size(file, ec);
    fileBytes_ = ec ? 0 : size;
}

Log::~Log() {
    flushRepeats();
}

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// For "a", "a", "a", "b" the list holds "a" with repeats 3, while the output gets "a", "(the line
// above repeated 2 more times)", "b".
void Log::write(LogLevel level, std::string_view text) {
    if (!lines_.empty() && lines_.back().level == level && lines_.back().text == text) {
        ++lines_.back().repeats;
    } else {
        lines_.push_back({level, std::string(text)});
        if (lines_.size() > kKeptLines) lines_.pop_front();
    }

    // Compared with lastText_ rather than the list, since clear() empties the list without
    // changing what was last written out.
    if (anyWritten_ && level == lastLevel_ && text == lastText_) {
        ++unwrittenRepeats_;
        return;
    }
    flushRepeats();
    emit(std::string(tagOf(level)).append(text));
    anyWritten_ = true;
    lastLevel_ = level;
    lastText_ = text;
}

void Log::flushRepeats() {
    if (unwrittenRepeats_ == 0) return;
    const int repeats = unwrittenRepeats_;
    unwrittenRepeats_ = 0;
    emit(std::string(tagOf(lastLevel_)) + "(the line above repeated " + std::to_string(repeats) +
         (repeats == 1 ? " more time)" : " more times)"));
}

void Log::emit(std::string_view line) {
    if (echo_) std::cerr << line << '\n';
    if (!file_) return;
    file_ << line << '\n' << std::flush;
    fileBytes_ += line.size() + 1;
    // Tested after the write, so a line is never split and the file can pass the limit by part of
    // one line.
    if (fileBytes_ >= fileLimit_) rotate();
}

void Log::rotate() {
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    file_.open(path_, std::ios::trunc);  // begun anew even when the rename failed: the file stays bounded
    fileBytes_ = 0;
    if (!file_ && echo_) std::cerr << "[error] cannot reopen the log file " << path_.string() << '\n';
}

}  // namespace platform
