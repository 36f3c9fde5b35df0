#pragma once

namespace mw {

// Level start and finish reports. Until the analytics service exists they are
// appended as JSON lines to "analytics.jsonl" in the save folder.
class FlowAnalytics {
public:
    static void LevelStart(int lvlNumber);
    static void LevelFinished(int lvlNumber, bool isCompleted);
};

}  // namespace mw
