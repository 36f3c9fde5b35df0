#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace mw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. Messages go to standard error (Debug only when verbose)
// and to every capture that is alive; errors are counted for the run report.
class Log {
public:
    static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    // Concatenates its arguments with operator<<: Log::Cat("speed ", 3.5f).
    template <class... Args>
    static std::string Cat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }

    static int errorCount();
    static int warningCount();
    static void ResetCounts();
    static void SetVerbose(bool verbose);
    static void SetQuiet(bool quiet);  // nothing on standard error
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Collects every message logged while it lives (tests read it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    int Count(LogLevel level) const;
    // Messages of the level that contain the text.
    int Count(LogLevel level, const std::string& text) const;
    bool Contains(const std::string& text) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace mw
