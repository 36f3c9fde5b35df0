// The report's "autoplay" field: each level the bot played.
#include <cmath>

#include "platform/core/run_report.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {
namespace {

nlohmann::json LevelsPlayed() {
    const AutoplayBot* bot = AutoplayBot::Find();
    // Null says that no bot runs in this engine; a bot without records yet gives an empty list
    // instead.
    if (!bot) return nullptr;
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelRecord& level : bot->levels()) {
        nlohmann::json entry;
        entry["verdict"] = level.verdict;
        // Rounding after scaling by a thousand keeps milliseconds: 12.34567 becomes 12346, then
        // 12.346.
        entry["seconds"] = std::round(level.seconds * 1e3) / 1e3;
        entry["health_lost"] = level.healthLost;
        if (!level.cause.empty()) entry["cause"] = level.cause;
        levels.push_back(entry);
    }
    nlohmann::json field;
    field["levels"] = levels;
    return field;
}

}  // namespace

MW_REPORT_FIELD("autoplay", LevelsPlayed);

}  // namespace mw
