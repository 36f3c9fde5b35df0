// The developer console's engine commands.

#include <nlohmann/json.hpp>

#include "app/game_services.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/core/time.h"
#include "platform/render/application.h"
#include "platform/render/render_system.h"

namespace mw {
namespace {

// Only asks for the end: GameApp::Run sees the request before its next frame and then still writes
// the screenshot and the report. Exit code 0 leaves any failure code that the run already has.
MW_CONSOLE_COMMAND("quit", "quit: ends the run", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("quit takes no arguments");
    Engine::Current().RequestQuit(0);
    return CommandResult::Ok();
});

MW_CONSOLE_COMMAND("scene", "scene N: loads the scene with build index N", [](const std::vector<std::string>& args) {
    Engine& engine = Engine::Current();
    // A wrong number of arguments and a bad index both end up as an empty value, so one message
    // serves for both. The upper limit follows the loaded build: five scenes allow 0 to 4.
    std::optional<int> index = args.size() == 1 ? Console::ParseInteger(args[0], 0, engine.sceneCount() - 1) : std::nullopt;
    if (!index)
        return CommandResult::Fail(Log::Cat("scene ", args.empty() ? "" : args[0], ": expected a build index 0 to ",
                                            engine.sceneCount() - 1));
    engine.LoadScene(*index);
    return CommandResult::Ok();
});

MW_CONSOLE_COMMAND("timescale", "timescale X: sets the time scale (0 to 100)", [](const std::vector<std::string>& args) {
    // As in "scene", a missing or extra argument and a number out of range share the message
    // below, which shows the first argument if there is one.
    std::optional<double> scale = args.size() == 1 ? Console::ParseNumber(args[0], 0.0, 100.0) : std::nullopt;
    if (!scale)
        return CommandResult::Fail("timescale " + (args.empty() ? std::string() : args[0]) +
                                   ": expected a number from 0 to 100");
    Time::SetTimeScale(static_cast<float>(*scale));
    return CommandResult::Ok();
});

MW_CONSOLE_COMMAND("log", "log MESSAGE: writes the message to the log", [](const std::vector<std::string>& args) {
    // The arguments arrive already split, so they are joined again with single spaces.
    std::string message;
    for (const std::string& a : args) message += (message.empty() ? "" : " ") + a;
    Log::Info(message);
    return CommandResult::Ok();
});

// Writes the last drawn frame and draws none itself. Headless runs skip drawing unless asked, so
// GameApp's ReadsTheFrame looks for this command by name to have the frame before it drawn;
// renaming the command means changing it there too.
MW_CONSOLE_COMMAND("screenshot", "screenshot FILE: writes the current frame to a PNG file",
                   [](const std::vector<std::string>& args) {
                       if (args.size() != 1) return CommandResult::Fail("screenshot needs one file name");
                       RenderSystem* renderer = GameServices::Renderer(Engine::Current());
                       if (!renderer) return CommandResult::Fail("screenshot " + args[0] + ": no renderer available");
                       if (!renderer->Screenshot(args[0])) return CommandResult::Fail("screenshot " + args[0] + ": not written");
                       return CommandResult::Ok();
                   });

// Frames the renderer drew: every frame in a window, headless only those whose image was asked for.
MW_REPORT_FIELD("frames_drawn", []() -> nlohmann::json {
    // Null in the report means that there is no renderer, which is different from one that drew 0
    // frames.
    RenderSystem* renderer = RenderSystem::Find();
    return renderer ? nlohmann::json(renderer->framesDrawn()) : nlohmann::json();
});

MW_CONSOLE_COMMAND("framerate", "framerate N: the window's target frames per second (1 to 1000; -1: as fast as it draws)",
                   [](const std::vector<std::string>& args) {
                       std::optional<int> fps = args.size() == 1 ? Console::ParseInteger(args[0], -1, 1000) : std::nullopt;
                       // The parsed range from -1 to 1000 also lets 0 through, which is neither a
                       // rate nor the mark for no limit, so it is refused separately.
                       if (!fps || *fps == 0)
                           return CommandResult::Fail("framerate " + (args.empty() ? std::string() : args[0]) +
                                                      ": expected frames per second from 1 to 1000, or -1");
                       Application::SetTargetFrameRate(*fps);
                       return CommandResult::Ok();
                   });

// Ignores its arguments. The list goes back as the result's message, which GameApp::RunCommand
// prints to standard output for --exec and --script.
MW_CONSOLE_COMMAND("help", "help: lists the console commands", [](const std::vector<std::string>&) {
    std::string text;
    for (const std::string& usage : Console::Get().Usages()) text += usage + "\n";
    return CommandResult::Ok(text);
});

}  // namespace
}  // namespace mw
