/*
 * Turns each level event into one compact JSON object and appends it to a file that is opened and
 * closed again for every event.
 */
#include "game/flow/flow_analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/store/save_system.h"

namespace mw {
namespace {

void Append(const nlohmann::json& line) {
    auto path = SaveSystem::Get().folder() / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    // A file that cannot be opened costs only this event: a warning is logged and play goes on.
    if (!out) {
        Log::Warning("analytics: cannot write " + path.string());
        return;
    }
    // dump() without an indent stays on one line, which keeps one record per line.
    out << line.dump() << "\n";
}

}  // namespace

void FlowAnalytics::LevelStart(int lvlNumber) { Append({{"event", "level_start"}, {"level", lvlNumber}}); }

void FlowAnalytics::LevelFinished(int lvlNumber, bool isCompleted) {
    Append({{"event", "level_finished"}, {"level", lvlNumber}, {"completed", isCompleted}});
}

}  // namespace mw
