/*
 * Turns console text into calls of registered handlers. Execute cuts a line into words, looks them
 * up in the command map and passes the remaining words to the handler, whose result goes back to
 * the caller. SplitCommands uses the same word cutting to drop blank pieces of a longer text. The
 * number parsers turn argument text into range-checked values.
 */
#include "platform/core/console.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace mw {

Console& Console::Get() {
    // A function-local static is built on the first call, so commands registered during static
    // initialization find it ready, whatever order the source files are initialized in.
    static Console console;
    return console;
}

void Console::Register(const std::string& name, const std::string& usage, CommandHandler handler) {
    commands_[name] = {usage, std::move(handler)};
}

std::vector<std::string> Console::Tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows inside the quotes: say "" x gives
            // three words, the second one empty.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) tokens.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) tokens.push_back(current);
    return tokens;
}

std::vector<std::string> Console::SplitCommands(const std::string& text) {
    std::vector<std::string> commands;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        if (!Tokenize(part).empty()) commands.push_back(part);
    }
    return commands;
}

CommandResult Console::Execute(const std::string& line) {
    std::vector<std::string> tokens = Tokenize(line);
    if (tokens.empty()) return CommandResult::Ok();
    if (tokens.size() >= 2) {
        // With "spawn car" registered, the line "spawn car 3" reaches its handler with just "3".
        auto compound = commands_.find(tokens[0] + " " + tokens[1]);
        if (compound != commands_.end()) {
            tokens.erase(tokens.begin(), tokens.begin() + 2);
            return compound->second.handler(tokens);
        }
    }
    std::string word = tokens[0];
    auto it = commands_.find(word);
    tokens.erase(tokens.begin());
    CommandResult result = it != commands_.end() ? it->second.handler(tokens)
                                                 : CommandResult::Fail("unknown console command '" + word + "'");
    if (!result.ok) AddCompoundUsages(word, result.message);
    return result;
}

// A word that also begins two-word commands ("spawn car", "spawn enemy") names them when it fails.
void Console::AddCompoundUsages(const std::string& word, std::string& message) const {
    std::string prefix = word + " ";
    std::string usages;
    // The map is sorted, so names sharing the prefix are adjacent. The prefix ends in a space,
    // which keeps "spawner" out of the matches for "spawn".
    for (auto it = commands_.lower_bound(prefix); it != commands_.end() && it->first.starts_with(prefix); ++it)
        usages += (usages.empty() ? "" : "; ") + it->second.usage;
    if (!usages.empty()) message += " (also: " + usages + ")";
}

std::optional<double> Console::ParseNumber(std::string_view text, double low, double high) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // from_chars accepts "nan" and "inf", and a NaN would slip through both range comparisons.
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> Console::ParseInteger(std::string_view text, int low, int high) {
    std::optional<double> value = ParseNumber(text, low, high);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    // The cast cannot overflow, because ParseNumber has kept the value between two ints.
    return static_cast<int>(*value);
}

std::vector<std::string> Console::Usages() const {
    std::vector<std::string> usages;
    for (const auto& [name, command] : commands_) usages.push_back(command.usage);
    return usages;
}

}  // namespace mw
