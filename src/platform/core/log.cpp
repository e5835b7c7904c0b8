#include "log.h"

#include <iostream>

namespace platform {

Log::Log(bool echo) : echo_(echo) {}

Log::Log(const std::filesystem::path& file, bool echo) : echo_(echo) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    file_.open(file, std::ios::app);
    if (!file_) write(LogLevel::Error, "cannot open the log file " + file.string());
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::write(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Info ? "[info] " : "[error] ";
    if (echo_) std::cerr << tag << text << '\n';
    if (file_) file_ << tag << text << '\n' << std::flush;
    lines_.push_back({level, std::string(text)});
}

}  // namespace platform
