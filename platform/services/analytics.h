#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/scene_world.h"

namespace mw {

// Level start and finish reports, appended as JSON lines to analytics.jsonl in the
// save folder, one object per event with its wall time (ISO-8601, UTC) and game time:
//   {"event":"level_start","level":1,"time":"2026-12-23T02:52:20.123Z","game_time":0.0}
// Without a folder the events are only logged (debug). A write that fails is
// reported once, as a warning, and the game goes on.
class Analytics : public EngineSystem {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    static void SetFolder(const std::string& folder);
    static void LevelStart(int levelNumber);
    static void LevelFinish(bool completed, int score, int levelNumber);

    const std::string& folder() const { return folder_; }
    void Record(nlohmann::json event);

private:
    static Analytics& Get();
    bool Append(const std::string& line);

    std::string folder_;
    bool failureReported_ = false;
};

}  // namespace mw
