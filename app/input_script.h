#pragma once
#include <functional>
#include <string>
#include <vector>

namespace mw {

// A timed list of console commands: lines "SECONDS COMMAND"; blank lines and lines starting with # are skipped.
class InputScript {
public:
    struct Entry {
        double seconds;
        std::string command;
        int line;
    };
    // Throws std::runtime_error naming the file and line of a malformed entry.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& name);

    // Commands due at the given unscaled time that have not run yet, in file order.
    std::vector<Entry> TakeDue(double unscaledSeconds);
    // Whether a command yet to run that matches is due at the given unscaled time.
    bool AnyDue(double unscaledSeconds, const std::function<bool(const std::string&)>& match) const;
    bool finished() const { return next_ >= entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;  // sorted by time, stable
    size_t next_ = 0;
};

}  // namespace mw
