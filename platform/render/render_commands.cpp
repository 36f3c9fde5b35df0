// Developer-console commands of the renderer.
#include "platform/core/console.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"

namespace mw {
namespace {

std::string QualityNames() {
    std::string names;
    for (const std::string& name : QualitySettings::names()) {
        if (!names.empty()) names.append(", ");
        names.append(name);
    }
    return names;
}

}  // namespace

MW_CONSOLE_COMMAND("quality", "quality [LEVEL|NAME]: shows or sets the graphics quality level",
                   [](const std::vector<std::string>& args) -> CommandResult {
                       std::vector<std::string> names = QualitySettings::names();
                       if (args.empty())
                           return CommandResult::Ok("quality " + names[QualitySettings::GetQualityLevel()] +
                                                    " (levels: " + QualityNames() + ")");
                       for (size_t i = 0; i < names.size(); ++i)
                           if (args[0] == names[i] || args[0] == std::to_string(i)) {
                               QualitySettings::SetQualityLevel(static_cast<int>(i));
                               return CommandResult::Ok("quality " + names[i]);
                           }
                       return CommandResult::Fail("quality: unknown level '" + args[0] + "' (levels: " +
                                                  QualityNames() + ", or 0.." + std::to_string(names.size() - 1) +
                                                  ")");
                   });

MW_CONSOLE_COMMAND("screenshot", "screenshot FILE: writes the last drawn frame as PNG",
                   [](const std::vector<std::string>& args) -> CommandResult {
                       if (args.size() != 1) return CommandResult::Fail("usage: screenshot FILE");
                       RenderSystem* renderer = RenderSystem::Find();
                       if (!renderer) return CommandResult::Fail("screenshot: nothing is drawn (no renderer)");
                       if (!renderer->Screenshot(args[0]))
                           return CommandResult::Fail("screenshot: cannot write '" + args[0] + "'");
                       return CommandResult::Ok("screenshot written to " + args[0]);
                   });

}  // namespace mw
