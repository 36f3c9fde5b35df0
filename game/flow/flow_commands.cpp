// Developer-console commands and report fields of the level flow.

#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_goals.h"
#include "game/flow/ui_manager.h"
#include "platform/core/console.h"
#include "platform/core/run_report.h"

namespace mw {
namespace {

// Takes the action as a member pointer so that win and lose share one check for a level and one
// failure message.
CommandResult WithLevel(void (LevelController::*action)()) {
    LevelController* level = LevelController::Instance();
    if (!level) return CommandResult::Fail("no level is being played (load scene 2)");
    (level->*action)();
    return CommandResult::Ok();
}

// Leaves out untouched when the text is not an integer from 1 to 100000.
bool ParseCount(const std::string& text, int& out) {
    std::optional<int> value = Console::ParseInteger(text, 1, 100000);
    if (value) out = *value;
    return value.has_value();
}

MW_CONSOLE_COMMAND("win", "win: completes the level", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("win takes no arguments");
    return WithLevel(&LevelController::LevelCompleted);
});

MW_CONSOLE_COMMAND("lose", "lose: fails the level", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("lose takes no arguments");
    return WithLevel(&LevelController::LevelFailed);
});

MW_CONSOLE_COMMAND("kill", "kill enemy|tower|boss [N]: counts N kills (default 1) towards the goals",
                   [](const std::vector<std::string>& args) {
                       int count = 1;
                       // The order of the tests matters: ParseCount runs only when a second
                       // argument exists, so a lone kind keeps the count of 1.
                       if (args.empty() || args.size() > 2 || (args.size() == 2 && !ParseCount(args[1], count)))
                           return CommandResult::Fail("usage: kill enemy|tower|boss [N], N from 1 to 100000");
                       const std::string& what = args[0];
                       if (what != "enemy" && what != "tower" && what != "boss")
                           return CommandResult::Fail("kill " + what + ": expected enemy, tower or boss");
                       EnemysController* enemies = EnemysController::Instance();
                       LevelGoals* goals = LevelGoals::Instance();
                       // Each kind needs only its own receiver: enemies go to EnemysController,
                       // towers and bosses to LevelGoals. Passing this test is what lets the loop
                       // below call through the pointers without checking them again.
                       if ((what == "enemy" && !enemies) || (what != "enemy" && !goals))
                           return CommandResult::Fail("no level is being played (load scene 2)");
                       // Kills are counted one call at a time, so "kill boss 3" calls AddBoss
                       // three times. The loop does not look at the verdict and runs to the full
                       // count even if an earlier kill meets the goal.
                       for (int i = 0; i < count; ++i) {
                           if (what == "enemy")
                               enemies->EnemyDie();
                           else if (what == "tower")
                               goals->AddTower();
                           else
                               goals->AddBoss();
                       }
                       return CommandResult::Ok();
                   });

// Without a level this reports the text "none", while the number and index fields below report
// null.
MW_REPORT_FIELD("verdict", []() -> nlohmann::json {
    LevelController* level = LevelController::Instance();
    return level ? level->verdict() : "none";
});

// Both branches are wrapped as json because the conditional needs one common type; the
// default-constructed value is null.
MW_REPORT_FIELD("level_number", []() -> nlohmann::json {
    LevelController* level = LevelController::Instance();
    return level ? nlohmann::json(level->lvlNumber) : nlohmann::json();
});

MW_REPORT_FIELD("level_index", []() -> nlohmann::json {
    LevelController* level = LevelController::Instance();
    return level ? nlohmann::json(level->indexLvl) : nlohmann::json();
});

// Without a UIManager the field is an empty array rather than null.
MW_REPORT_FIELD("screens", []() -> nlohmann::json {
    UIManager* ui = UIManager::Instance();
    return ui ? nlohmann::json(ui->ShownScreens()) : nlohmann::json::array();
});

}  // namespace
}  // namespace mw
