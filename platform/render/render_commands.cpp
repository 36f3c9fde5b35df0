// Developer-console commands of the renderer (the executable adds "screenshot", which may open an offscreen surface).
#include "platform/core/console.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"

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

// GetQualityLevel has to be a valid index into names(), since operator[] does not check it. The
// string is copied out before the temporary vector is destroyed.
std::string CurrentQuality() { return QualitySettings::names()[static_cast<size_t>(QualitySettings::GetQualityLevel())]; }

// Hands the rate to the picker and reports the level that is active afterwards, whether or not the
// picker changed it.
CommandResult PickFromMeasured(const std::vector<std::string>& args) {
    // The size test comes first so that args[1] is read only when it exists. A missing rate, an
    // extra argument and a number that does not parse within the range all end as nullopt, and so
    // in one error message.
    std::optional<double> fps = args.size() == 2 ? Console::ParseNumber(args[1], 0.1, 100000.0) : std::nullopt;
    if (!fps)
        return CommandResult::Fail("quality measured " + (args.size() > 1 ? args[1] : std::string()) +
                                   ": expected the frames per second measured, from 0.1 to 100000");
    QualityPicker& picker = QualityPicker::Get();
    // False means an earlier choice or pick stands, and chosen() tells which of the two for the
    // message.
    if (!picker.PickFrom(*fps))
        return CommandResult::Ok("quality " + CurrentQuality() + " (" + (picker.chosen() ? "chosen" : "picked") +
                                 " before, kept)");
    return CommandResult::Ok("quality " + CurrentQuality() + " (picked from the rate measured)");
}

}  // namespace

MW_CONSOLE_COMMAND("quality",
                   "quality [LEVEL|NAME|measured FPS]: shows or chooses the graphics quality level, or picks it as from "
                   "a first second measured at FPS frames per second",
                   [](const std::vector<std::string>& args) -> CommandResult {
                       if (args.empty()) return CommandResult::Ok("quality " + CurrentQuality() + " (levels: " + QualityNames() + ")");
                       // Tested before the level names, so this word is taken as the subcommand
                       // whatever the levels are called.
                       if (args[0] == "measured") return PickFromMeasured(args);
                       std::vector<std::string> names = QualitySettings::names();
                       for (size_t i = 0; i < names.size(); ++i)
                           if (args[0] == names[i] || args[0] == std::to_string(i)) {
                               // Goes through the picker rather than straight to QualitySettings,
                               // so the level counts as the player's choice and a later
                               // measurement reports it as chosen. With the levels Low, Medium and
                               // High, both "Medium" and "1" arrive here with i = 1.
                               QualityPicker::Get().Choose(static_cast<int>(i));
                               return CommandResult::Ok("quality " + names[i]);
                           }
                       return CommandResult::Fail("quality: unknown level '" + args[0] + "' (levels: " +
                                                  QualityNames() + ", or 0.." + std::to_string(names.size() - 1) +
                                                  ", or measured FPS)");
                   });

}  // namespace mw
