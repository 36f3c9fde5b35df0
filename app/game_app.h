#pragma once
#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/launch_options.h"

namespace mw {

class Engine;

// One run of the game: the engine, its services, the start scene, the script and the report.
class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    // Returns the process exit code.
    int Run();

private:
    bool Start();
    bool RunCommand(const std::string& command, const std::string& origin);
    bool ShouldStop() const;
    void WriteReport();
    void TakeScreenshot(const std::string& path);
    int StartScene() const;
    // The --assets folder exists and holds the game's data; false with the error logged.
    static bool CheckAssetFolder(const std::string& folder);

    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    InputScript script_;
    long framesToRun_ = -1;
    double wallSeconds_ = 0.0;
    int exitCode_ = 0;
};

}  // namespace mw
