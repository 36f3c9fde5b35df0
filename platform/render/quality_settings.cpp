/*
 * Reads and changes the graphics quality held in DisplaySettings; it keeps no state of its own.
 * Resolution, antialiasing and shadow distance come from the active level, while the vsync count
 * is one value for all levels.
 */
#include "platform/render/quality_settings.h"

#include "platform/math/mathf.h"
#include "platform/render/display_settings.h"

namespace mw {
namespace {

const QualityLevel& Active() {
    DisplaySettings& s = DisplaySettings::Get();
    // Indexes without a check, so qualityLevel must already be in range; SetQualityLevel clamps it
    // for that reason.
    return s.levels[static_cast<size_t>(s.qualityLevel)];
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> result;
    for (const QualityLevel& level : DisplaySettings::Get().levels) result.push_back(level.name);
    return result;
}

int QualitySettings::GetQualityLevel() { return DisplaySettings::Get().qualityLevel; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    DisplaySettings& s = DisplaySettings::Get();
    // With three levels, 7 becomes 2 and -1 becomes 0.
    s.qualityLevel = Mathf::Clamp(level, 0, static_cast<int>(s.levels.size()) - 1);
}

int QualitySettings::shadowResolution() { return Active().shadowResolution; }
int QualitySettings::antiAliasing() { return Active().antiAliasing; }
float QualitySettings::shadowDistance() { return Active().shadowDistance; }
int QualitySettings::vSyncCount() { return DisplaySettings::Get().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { DisplaySettings::Get().vSyncCount = Mathf::Clamp(count, 0, 4); }

}  // namespace mw
