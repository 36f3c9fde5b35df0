/*
 * Sends each message through Write, which counts warnings and errors, copies the message to the
 * live captures and then prints it unless it is filtered out. Everything shares one LogState; a
 * LogCapture enters itself there when constructed and leaves when destroyed.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <iostream>

namespace mw {

namespace {
struct LogState {
    // Borrowed pointers; each capture takes itself out in its destructor, so none dangles here.
    std::vector<LogCapture*> captures;
    int errors = 0;
    int warnings = 0;
    bool verbose = false;
    bool quiet = false;
};

// Built on first use, so logging also works from static initializers in other source files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug: ";
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    // Reached only by a value that is not one of the enumerators.
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    for (LogCapture* capture : s.captures) capture->entries_.push_back({level, message});
    // The filter comes after counting and capturing, so quiet mode and hidden Debug messages
    // affect standard error alone.
    if (s.quiet || (level == LogLevel::Debug && !s.verbose)) return;
    std::cerr << Prefix(level) << message << '\n';
}

int Log::errorCount() { return State().errors; }
int Log::warningCount() { return State().warnings; }
void Log::ResetCounts() { State().errors = State().warnings = 0; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

// The text is matched as a case-sensitive substring, and a message counts once however often it
// occurs there.
int LogCapture::Count(LogLevel level, const std::string& text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

bool LogCapture::Contains(const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

}  // namespace mw
