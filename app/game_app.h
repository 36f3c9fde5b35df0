#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/input_recorder.h"
#include "app/input_replayer.h"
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
    bool LoadRecording();
    bool PrepareReplaySave();
    bool StartRecording();
    // The commands due before the next frame; false when one failed.
    bool RunDueCommands();
    void RunFrame();
    // Headless, the renderer draws only the frames whose image is asked for.
    void AskForFrameImage();
    // The last frame of the run, or one a screenshot command reads.
    bool NextFrameImageAsked() const;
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
    InputRecorder* recorder_ = nullptr;
    InputReplayer* replayer_ = nullptr;
    double firstFrameRealTime_ = 0.0;  // s, the real clock once the first frame (the window's set-up) is done
    std::optional<InputRecording> recording_;  // loaded, until the replayer takes it
    long framesToRun_ = -1;
    double wallSeconds_ = 0.0;
    int exitCode_ = 0;
};

}  // namespace mw
