/*
 * Turns script text into entries sorted by time and hands them out as the clock passes them. Parse
 * checks every line and sorts once at the end. TakeDue moves next_ past what it returns, so an
 * entry comes out once, while AnyDue looks ahead from the same place without moving it.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mw {

InputScript InputScript::Load(const std::string& path) {
    std::error_code error;
    // On Linux a folder can open as a stream and read as nothing, which would pass for an empty
    // script.
    if (std::filesystem::is_directory(path, error)) throw std::runtime_error(path + ": is a folder, not a script");
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        size_t end = line.find_last_not_of(" \t\r");
        std::string content = line.substr(start, end - start + 1);
        size_t space = content.find_first_of(" \t");
        std::string time = content.substr(0, space);
        char* parsedEnd = nullptr;
        errno = 0;
        double seconds = std::strtod(time.c_str(), &parsedEnd);
        // Rejects overflow such as 1e999 through errno, trailing characters such as 2s through the
        // end pointer, and inf or nan through isfinite.
        bool numberOk = errno == 0 && *parsedEnd == '\0' && std::isfinite(seconds) && seconds >= 0.0;
        std::string command = space == std::string::npos ? "" : content.substr(content.find_first_not_of(" \t", space));
        if (!numberOk || command.empty())
            throw std::runtime_error(name + ":" + std::to_string(number) + ": expected \"SECONDS COMMAND\", got \"" +
                                     content + "\"");
        script.entries_.push_back({seconds, command, number});
    }
    // Stable, so equal times keep file order: 2 a, 1 b, 2 c runs as b, a, c.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.seconds < b.seconds; });
    return script;
}

namespace {
// The slack absorbs rounding in a summed clock: an entry at 1.0 is due at 0.9999999999.
bool IsDue(const InputScript::Entry& entry, double unscaledSeconds) { return entry.seconds <= unscaledSeconds + 1e-9; }
}  // namespace

std::vector<InputScript::Entry> InputScript::TakeDue(double unscaledSeconds) {
    std::vector<Entry> due;
    while (next_ < entries_.size() && IsDue(entries_[next_], unscaledSeconds)) due.push_back(entries_[next_++]);
    return due;
}

bool InputScript::AnyDue(double unscaledSeconds, const std::function<bool(const std::string&)>& match) const {
    for (size_t i = next_; i < entries_.size() && IsDue(entries_[i], unscaledSeconds); ++i)
        if (match(entries_[i].command)) return true;
    return false;
}

}  // namespace mw
