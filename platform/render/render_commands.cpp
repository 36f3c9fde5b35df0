// Developer-console commands of the renderer (the executable adds "screenshot", which may open an offscreen surface).
#include "platform/core/console.h"
#include "platform/render/quality_settings.h"

namespace mw {
namespace {

// Puts the separator before every name but the first, so none trails at the end; an empty list
// gives an empty string.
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
                       // Without an argument the command only reports, changing nothing.
                       if (args.empty())
                           return CommandResult::Ok("quality " + names[QualitySettings::GetQualityLevel()] +
                                                    " (levels: " + QualityNames() + ")");
                       // Compares text exactly, so names are case-sensitive and an index must be
                       // in plain form: "1" matches the second level, "01" does not. Going through
                       // the list means that only existing levels reach SetQualityLevel, and its
                       // clamping never hides a mistyped number.
                       for (size_t i = 0; i < names.size(); ++i)
                           if (args[0] == names[i] || args[0] == std::to_string(i)) {
                               QualitySettings::SetQualityLevel(static_cast<int>(i));
                               return CommandResult::Ok("quality " + names[i]);
                           }
                       // Leaves the active level as it was and lists the accepted values.
                       return CommandResult::Fail("quality: unknown level '" + args[0] + "' (levels: " +
                                                  QualityNames() + ", or 0.." + std::to_string(names.size() - 1) +
                                                  ")");
                   });

}  // namespace mw
