#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/core/console.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    mw::CommandLine::Result parsed = mw::CommandLine::Parse(args);
    if (!parsed.ok) {
        std::cerr << "error: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << mw::CommandLine::Help();
        for (const std::string& usage : mw::Console::Get().Usages()) std::cout << "  " << usage << '\n';
        return 0;
    }
    return mw::GameApp(parsed.options).Run();
}
