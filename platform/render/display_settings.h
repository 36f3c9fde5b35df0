#pragma once
#include <string>
#include <vector>

#include "platform/core/scene_world.h"

namespace mw {

// What one graphics quality level costs.
struct QualityLevel {
    std::string name;
    int shadowResolution;  // texels per side of the sun's shadow map; 0: no shadows
    int antiAliasing;      // multisample count: 0, 2, 4
    float shadowDistance;  // metres from the camera that get shadows
};

// The engine-wide display state behind Screen, QualitySettings and Application:
// kept without any window, so settings can be read and changed headless.
class DisplaySettings : public EngineSystem {
public:
    static DisplaySettings& Get();  // of the current engine

    std::vector<QualityLevel> levels = {
        {"Low", 0, 0, 0.0f},
        {"Medium", 1024, 2, 40.0f},
        {"High", 2048, 4, 60.0f},
    };
    int qualityLevel = 1;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    int vSyncCount = 1;        // 0: off, 1: every vertical blank
    int screenWidth = 1280;    // drawable pixels, set by the window
    int screenHeight = 720;
};

}  // namespace mw
