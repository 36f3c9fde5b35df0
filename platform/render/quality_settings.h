#pragma once
#include <string>
#include <vector>

namespace mw {

// The graphics quality levels ("Low", "Medium", "High") and the active one.
class QualitySettings {
public:
    static constexpr const char* kStoredKey = "Quality";  // the player's chosen level in the stored settings

    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped to the known ones.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int shadowResolution();
    static int antiAliasing();
    static float shadowDistance();
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace mw
