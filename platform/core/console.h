#pragma once
#include <cfloat>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The result of a developer-console command.
struct CommandResult {
    bool ok = true;
    std::string message;  // printed on success, the error otherwise
    static CommandResult Ok(std::string message = {}) { return {true, std::move(message)}; }
    static CommandResult Fail(std::string message) { return {false, std::move(message)}; }
};

using CommandHandler = std::function<CommandResult(const std::vector<std::string>& args)>;

// The developer console's command registry. Libraries add their commands at start-up
// with MW_CONSOLE_COMMAND; the executable runs them from --exec, --script and the window.
class Console {
public:
    static Console& Get();
    // A name may be two words ("spawn enemy"): it is tried before the one-word command of its first word.
    void Register(const std::string& name, const std::string& usage, CommandHandler handler);
    // Runs one line "name arg arg"; an unknown command or bad arguments fail with a message.
    CommandResult Execute(const std::string& line);
    // Splits "a; b ;c" into commands.
    static std::vector<std::string> SplitCommands(const std::string& text);
    static std::vector<std::string> Tokenize(const std::string& line);
    std::vector<std::string> Usages() const;

    // How every command reads a number argument: the whole text, a finite
    // number from low to high ("nan", "inf", "1e999", "2x" and "" are none).
    // The default range is the float range, so the number fits a float.
    static std::optional<double> ParseNumber(std::string_view text, double low = -FLT_MAX, double high = FLT_MAX);
    // The same, for a whole number ("3" and "3.0"; not "3.5").
    static std::optional<int> ParseInteger(std::string_view text, int low = INT_MIN, int high = INT_MAX);

private:
    void AddCompoundUsages(const std::string& word, std::string& message) const;

    struct Command {
        std::string usage;
        CommandHandler handler;
    };
    std::map<std::string, Command> commands_;
};

struct ConsoleCommandRegistration {
    ConsoleCommandRegistration(const char* name, const char* usage, CommandHandler handler) {
        Console::Get().Register(name, usage, std::move(handler));
    }
};

}  // namespace mw

#define MW_CONSOLE_CONCAT_INNER(a, b) a##b
#define MW_CONSOLE_CONCAT(a, b) MW_CONSOLE_CONCAT_INNER(a, b)
// MW_CONSOLE_COMMAND("win", "win: completes the level", [](const auto& args) { ... });
#define MW_CONSOLE_COMMAND(name, usage, handler) \
    static const ::mw::ConsoleCommandRegistration MW_CONSOLE_CONCAT(mwCommand, __LINE__)(name, usage, handler)
