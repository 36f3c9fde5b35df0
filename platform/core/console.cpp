#include "platform/core/console.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace mw {

Console& Console::Get() {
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
    auto it = commands_.find(tokens[0]);
    if (it == commands_.end()) return CommandResult::Fail("unknown console command '" + tokens[0] + "'");
    tokens.erase(tokens.begin());
    return it->second.handler(tokens);
}

std::optional<double> Console::ParseNumber(std::string_view text, double low, double high) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> Console::ParseInteger(std::string_view text, int low, int high) {
    std::optional<double> value = ParseNumber(text, low, high);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    return static_cast<int>(*value);
}

std::vector<std::string> Console::Usages() const {
    std::vector<std::string> usages;
    for (const auto& [name, command] : commands_) usages.push_back(command.usage);
    return usages;
}

}  // namespace mw
