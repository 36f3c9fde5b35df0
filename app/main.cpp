/*
 * Sends the command line to the balance report, a save subcommand, the help text or the game, and
 * returns that branch's exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/balance_command.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/core/console.h"
#include "platform/store/save_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before parsing, so the report's own arguments never reach the game's option parser.
    if (!args.empty() && args[0] == "balance")
        return mw::BalanceCommand::Run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    mw::CommandLine::Result parsed = mw::CommandLine::Parse(args);
    if (!parsed.ok) {
        std::cerr << "error: " << parsed.error << '\n';
        return 2;
    }
    if (!parsed.options.subcommand.empty()) {
        // Drops the leading word: save dump passes on just dump.
        std::vector<std::string> words(parsed.options.subcommand.begin() + 1, parsed.options.subcommand.end());
        return mw::RunSaveCommand(words, parsed.options.saveDir, std::cout, std::cerr);
    }
    // Comes after the subcommand test, so a subcommand wins over help.
    if (parsed.options.help) {
        std::cout << mw::CommandLine::Help();
        for (const std::string& usage : mw::Console::Get().Usages()) std::cout << "  " << usage << '\n';
        return 0;
    }
    return mw::GameApp(parsed.options).Run();
}
