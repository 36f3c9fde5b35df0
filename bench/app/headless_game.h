#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_services.h"
#include "app/launch_options.h"
#include "platform/core/engine.h"

namespace mw {

// The game's engine and services headless, on 1/60 s frames, saving into a fresh folder of its own
// that goes with it.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MONOWHEEL_NAV_CACHE", "", 0);
        std::filesystem::remove_all(folder_);
        LaunchOptions options;
        options.headless = true;
        options.saveDir = folder_.string();
        installed_ = GameServices::Install(engine_, options);
    }
    ~HeadlessGame() {
        engine_.ResetScene();
        std::filesystem::remove_all(folder_);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool installed() const { return installed_; }
    Engine& engine() { return engine_; }

private:
    std::filesystem::path folder_;
    Engine engine_{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    bool installed_ = false;
};

}  // namespace mw
